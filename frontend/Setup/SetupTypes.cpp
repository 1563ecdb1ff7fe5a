/*
 * Ties each component class of the wizard to the name it is registered under, one call for each
 * type; nothing here is registered until the function is called.
 */
#include "frontend/Setup/SetupTypes.h"

#include "engine/assets/Registry.h"
#include "frontend/Setup/InvestigatorPartySlot.h"
#include "frontend/Setup/InvestigatorSelectionManager.h"
#include "frontend/Setup/InvestigatorSelectionSlot.h"
#include "frontend/Setup/ScenarioSelectionController.h"
#include "frontend/Setup/SetupStartingItems.h"
#include "frontend/Setup/SetupViewController.h"
#include "frontend/Setup/StartingItem.h"
#include "frontend/Setup/Vor_QuickSelectView.h"
#include "frontend/Setup/Vor_ScenarioMiniView.h"

namespace Qor::Vor {

void RegisterSetupTypes() {
    using engine::assets::Register;
    // The text is given apart from the class, so renaming a class in code does not change its
    // registered name. A new wizard component needs its own line here.
    Register<SetupViewController>("SetupViewController");
    Register<ScenarioSelectionController>("ScenarioSelectionController");
    Register<Vor_QuickSelectView>("Vor_QuickSelectView");
    Register<Vor_ScenarioMiniView>("Vor_ScenarioMiniView");
    Register<InvestigatorSelectionManager>("InvestigatorSelectionManager");
    Register<InvestigatorSelectionSlot>("InvestigatorSelectionSlot");
    Register<InvestigatorPartySlot>("InvestigatorPartySlot");
    Register<SetupStartingItems>("SetupStartingItems");
    Register<StartingItem>("StartingItem");
}

}  // namespace Qor::Vor
