/*
 * Fills the registry with the action types that test, count and wait, each under a fixed string.
 */
#include "play/GraphActions/Vor/ConditionActionTypes.h"

#include "engine/assets/Registry.h"
#include "play/GraphActions/Vor/ConditionActions.h"
#include "play/GraphActions/Vor/PartyActions.h"
#include "play/GraphActions/Vor/WaitActions.h"

void RegisterConditionActionTypes() {
    using engine::assets::Register;
    // CheckCondition and CheckConditionNew are separate types under separate strings, as are
    // WaitFor and WaitForNew below, so a file that names one does not get the other.
    Register<CheckCondition>("CheckCondition");
    Register<CheckConditionNew>("CheckConditionNew");
    Register<CheckCounter>("CheckCounter");
    Register<CheckInvestigator>("CheckInvestigator");
    Register<GetInvestigatorId>("GetInvestigatorId");
    Register<IncrementCounter>("IncrementCounter");
    Register<SetCounter>("SetCounter");
    Register<IsProductOwned>("IsProductOwned");
    Register<WaitFor>("WaitFor");
    Register<WaitForNew>("WaitForNew");
    Register<WaitForCounter>("WaitForCounter");
    Register<WaitForRoundDelay>("WaitForRoundDelay");
}
