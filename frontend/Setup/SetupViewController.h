#pragma once
// SetupViewController: the new-game wizard on the title scene's setup view. It moves between the
// scenario, investigator and starting-items pages behind an input blocker, and hands over: the
// party from the party slots, the variant chosen or drawn among those the collection allows, and a
// new session record given to GameData::Initialize. The choices reach play only through that
// record. A hand-over that cannot be made logs why and brings the investigator page back.

#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class InvestigatorModel;
class Scenario;
class ScenarioVariant;

namespace Qor::Vor {

class InvestigatorSelectionManager;
class ScenarioSelectionController;
class SetupStartingItems;

class SetupViewController : public engine::Behaviour {
public:
    static constexpr const char* kRandomVariantName = "Random Variant";

    static void Describe(engine::assets::TypeBuilder<SetupViewController>& t);

    engine::Ref<engine::GameObject> BlockInput;
    engine::Ref<ScenarioSelectionController> PanelScenarioSelect;
    engine::Ref<InvestigatorSelectionManager> PanelInvestigatorSelect;
    engine::Ref<SetupStartingItems> PanelStartingItems;
    /// The variant chosen in the scenario page's variant pop-up; null: none. Not owned.
    ScenarioVariant* SelectedVariant = nullptr;

    // Bound to the view's buttons in the scene.
    void ContinueFromScenario();
    void BackFromInvestigator();
    void ContinueFromInvestigator();
    /// Rebuilds the investigator pages (the move to setup does it itself).
    void LoadInvestigators();
    /// The scenario page's Back and the starting-items page's Continue: the wizard is a template,
    /// whose bindings stay inside it, so they reach the title scene's transition controller here
    /// (found by type, as the level loader finds it).
    void TransitionToTitle();
    void TransitionToLoadingScreen();

    /// The scenario's variants, in stored order, whose required products are all owned
    /// (equivalents counted); empty for a null scenario.
    static std::vector<ScenarioVariant*> FindPossibleVariants(const Scenario* scenario);
    /// The variant a new game plays: `selected`, unless it is null or the pop-up's "Random
    /// Variant"; then one drawn at random among the possible ones (null when there is none).
    static ScenarioVariant* ChooseVariant(const Scenario* scenario, ScenarioVariant* selected);
    /// The party in slot order: the investigator of every filled party slot.
    std::vector<InvestigatorModel*> PartyInvestigators() const;

    engine::Routine CoroutineContinueFromScenario();
    engine::Routine CoroutineBackFromInvestigator();
    engine::Routine CoroutineContinueFromInvestigator();

private:
    void SetBlocked(bool blocked);
    /// A failed hand-over: the blocker goes and the investigator page comes back.
    engine::Routine CoroutineHandOverFailed();
};

}  // namespace Qor::Vor
