/*
 * Runs the wizard's page changes as coroutines and turns the choices made on the pages into a
 * session record. Each button handler plays a click and starts a routine, which raises the input
 * blocker, starts the old page's exit, waits a fixed time and brings in the next page. The last
 * hand-over collects the party, has the starting items generated, checks scenario and variant, and
 * fills GameData before the items page is shown, because that page reads its scenario from there.
 */
#include "frontend/Setup/SetupViewController.h"

#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorTools.h"
#include "frontend/Setup/InvestigatorPartySlot.h"
#include "frontend/Setup/InvestigatorSelectionManager.h"
#include "frontend/Setup/InvestigatorSelectionSlot.h"
#include "frontend/Setup/ScenarioSelectionController.h"
#include "frontend/Setup/SetupStartingItems.h"
#include "frontend/Setup/SetupText.h"
#include "frontend/TitleScreen/TransitionController.h"
#include "session/Models/ProductModel.h"  // before Scenario.h, which names its products
#include "session/Models/Scenario.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Vor/GameData.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

namespace Qor::Vor {

namespace {
constexpr float kPageChangeSeconds = 0.5f;
constexpr float kHandOverSeconds = 1.0f;
}  // namespace

void SetupViewController::Describe(engine::assets::TypeBuilder<SetupViewController>& t) {
    t.Field("BlockInput", &SetupViewController::BlockInput)
        .Field("PanelScenarioSelect", &SetupViewController::PanelScenarioSelect)
        .Field("PanelInvestigatorSelect", &SetupViewController::PanelInvestigatorSelect)
        .Field("PanelStartingItems", &SetupViewController::PanelStartingItems)
        .Method("ContinueFromScenario", &SetupViewController::ContinueFromScenario)
        .Method("BackFromInvestigator", &SetupViewController::BackFromInvestigator)
        .Method("ContinueFromInvestigator", &SetupViewController::ContinueFromInvestigator)
        .Method("TransitionToTitle", &SetupViewController::TransitionToTitle)
        .Method("TransitionToLoadingScreen", &SetupViewController::TransitionToLoadingScreen);
}

// A plain switch, not a count: one call with false lifts the blocker however often it was raised,
// so each way out of a routine must make that call.
void SetupViewController::SetBlocked(bool blocked) {
    if (engine::GameObject* blocker = BlockInput.get()) blocker->SetActive(blocked);
}

void SetupViewController::ContinueFromScenario() {
    AudioController::PlaySound(SoundID::UI_Button1);
    StartCoroutine(CoroutineContinueFromScenario());
}

void SetupViewController::BackFromInvestigator() {
    AudioController::PlaySound(SoundID::UI_Button1);
    StartCoroutine(CoroutineBackFromInvestigator());
}

void SetupViewController::ContinueFromInvestigator() {
    AudioController::PlaySound(SoundID::UI_Button1);
    StartCoroutine(CoroutineContinueFromInvestigator());
}

void SetupViewController::LoadInvestigators() {
    if (InvestigatorSelectionManager* page = PanelInvestigatorSelect.get()) page->SetUpInvestigatorPages();
}

void SetupViewController::TransitionToTitle() {
    // Looked up at each call; with no controller found, nothing happens.
    if (auto* transitions = engine::FindObjectOfType<TransitionController>(true)) transitions->TransitionToTitle();
}

void SetupViewController::TransitionToLoadingScreen() {
    if (auto* transitions = engine::FindObjectOfType<TransitionController>(true)) transitions->TransitionToLoadingScreen();
}

std::vector<ScenarioVariant*> SetupViewController::FindPossibleVariants(const Scenario* scenario) {
    std::vector<ScenarioVariant*> possible;
    if (!scenario) return possible;
    for (const auto& variant : scenario->Variants()) {
        if (!variant) continue;
        std::vector<const ProductModel*> products;
        // Gathers plain pointers for the ownership check; the variant keeps its products, and the
        // list lasts only for this pass.
        for (const auto& product : variant->RequiredAdditionalProducts()) products.push_back(product.get());
        if (UserCollectionManager::IsAllOwned(&products, true)) possible.push_back(variant.get());
    }
    return possible;
}

ScenarioVariant* SetupViewController::ChooseVariant(const Scenario* scenario, ScenarioVariant* selected) {
    // The pop-up's random entry is a variant object too, not null, so it has to be told apart by
    // name. A real choice is returned as it is, without the ownership check that limits the random
    // draw.
    if (selected && selected->name() != kRandomVariantName) return selected;
    const std::vector<ScenarioVariant*> possible = FindPossibleVariants(scenario);
    return QorTools::GetRandomElement(&possible);
}

std::vector<InvestigatorModel*> SetupViewController::PartyInvestigators() const {
    std::vector<InvestigatorModel*> party;
    const InvestigatorSelectionManager* page = PanelInvestigatorSelect.get();
    if (!page) return party;
    party.reserve(page->PartyInvestigators.size());
    for (const auto& slot : page->PartyInvestigators) {
        // Empty slots and portraits without a model are passed over, so the party can be smaller
        // than the slot list and holds no nulls.
        const InvestigatorSelectionSlot* portrait = slot ? slot->myInvestigator() : nullptr;
        if (portrait && portrait->Model()) party.push_back(portrait->Model());
    }
    return party;
}

// The pages' own routines run on this component, so they go on while their panel is inactive.

engine::Routine SetupViewController::CoroutineContinueFromScenario() {
    SetBlocked(true);
    if (InvestigatorSelectionManager* page = PanelInvestigatorSelect.get()) page->gameObject()->SetActive(true);
    // Started, not awaited: the old page leaves while the half-second wait below runs. The show
    // routine after it is awaited, so input stays blocked until the new page is in.
    if (ScenarioSelectionController* scenarios = PanelScenarioSelect.get()) StartCoroutine(scenarios->CoroutineHide());
    co_await engine::WaitForSeconds{kPageChangeSeconds};
    if (InvestigatorSelectionManager* page = PanelInvestigatorSelect.get()) co_await page->CoroutineShow();
    SetBlocked(false);
}

engine::Routine SetupViewController::CoroutineBackFromInvestigator() {
    SetBlocked(true);
    // The same pattern in reverse: this page hides alongside the wait, and the blocker goes only
    // when the scenario page has finished showing.
    if (InvestigatorSelectionManager* page = PanelInvestigatorSelect.get()) StartCoroutine(page->CoroutineHide());
    // Activating the scenario page runs its initialisation again.
    if (ScenarioSelectionController* scenarios = PanelScenarioSelect.get()) scenarios->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds{kPageChangeSeconds};
    if (ScenarioSelectionController* scenarios = PanelScenarioSelect.get()) co_await scenarios->CoroutineShow();
    SetBlocked(false);
}

engine::Routine SetupViewController::CoroutineContinueFromInvestigator() {
    // 1-2.
    SetBlocked(true);
    if (InvestigatorSelectionManager* page = PanelInvestigatorSelect.get()) StartCoroutine(page->CoroutineProceedToItems());
    // Copied before the wait, so the cards and the session record use the same party, whatever
    // happens to the slots meanwhile.
    const std::vector<InvestigatorModel*> party = PartyInvestigators();
    // 3-4.
    co_await engine::WaitForSeconds{kHandOverSeconds};
    ScenarioSelectionController* scenarios = PanelScenarioSelect.get();
    Scenario* scenario = scenarios ? scenarios->SelectedScenario() : nullptr;
    // Runs ahead of the checks below. A null scenario is turned away inside Initialize, which logs
    // it and leaves its cards alone; the scenario check then ends the hand-over.
    if (SetupStartingItems* items = PanelStartingItems.get()) items->Initialize(scenario, party);
    // 5-8. Each failure is logged; the player is given the investigator page back.
    if (!PanelInvestigatorSelect || PanelInvestigatorSelect->PartyInvestigators.empty()) {
        QorDebug::LogError("Investigator Panel: Party Investigators invalid");
        // Awaited before leaving, so the routine ends with the investigator page back and GameData
        // untouched. The other two failures end the same way.
        co_await CoroutineHandOverFailed();
        co_return;
    }
    if (!scenario) {
        QorDebug::LogError("Null scenario selected");
        co_await CoroutineHandOverFailed();
        co_return;
    }
    // Drawn again at each run: the draw is not written back to SelectedVariant.
    ScenarioVariant* variant = ChooseVariant(scenario, SelectedVariant);
    if (!variant) {
        QorDebug::LogError("Null variant selected for scenario: " + SetupText::ScenarioText(scenario));
        co_await CoroutineHandOverFailed();
        co_return;
    }
    // 9. The new session record.
    auto model = std::make_shared<GameDataModel>();
    // Filled completely before it is handed over. The scenario and variant are stored both as
    // pointers and as an id and a scene name.
    model->GameScenario = scenario;
    model->GameVariant = variant;
    model->Investigators = party;
    model->ScenarioId = scenario->Id();
    model->VariantName = variant->SceneName();
    // Has to come before the items page's show routine, which takes the clue token count from
    // GameData's scenario.
    GameData::Initialize(model);
    std::string names;
    // The separator goes before every name but the first, giving "A, B" with no trailing comma.
    for (const InvestigatorModel* investigator : party) names += (names.empty() ? "" : ", ") + investigator->name();
    DebugBehaviour::Log("New game: " + SetupText::ScenarioText(scenario) + ", variant " + variant->SceneName() +
                  ", a party of " + std::to_string(party.size()) + ": " + names);
    // 10.
    SetBlocked(false);
    if (SetupStartingItems* items = PanelStartingItems.get()) StartCoroutine(items->CoroutineShow());
}

engine::Routine SetupViewController::CoroutineHandOverFailed() {
    // Lifted first, so the player has input again while the page is still coming in.
    SetBlocked(false);
    if (InvestigatorSelectionManager* page = PanelInvestigatorSelect.get()) co_await page->CoroutineShow();
}

}  // namespace Qor::Vor
