/*
 * One call runs three group registrars in turn; the registrar of the board actions is not among
 * them.
 */
#include "play/GraphActions/FlowActionTypes.h"

#include "play/GraphActions/Common/CommonActionTypes.h"
#include "play/GraphActions/Vor/ConditionActionTypes.h"
#include "play/GraphActions/Vor/MythosActionTypes.h"

void RegisterFlowActionTypes() {
    RegisterCommonActionTypes();
    RegisterConditionActionTypes();
    RegisterMythosActionTypes();
}
