/*
 * Runs the scenario grid from opening to choice. Show activates the object, and its coroutine
 * blocks input, refills the tiles in the current sort and slides the grid in; a tapped tile raises
 * Selected, which loads its scenario into the page and hides the grid again. The tiles are created
 * once and matched to _scenarios by index, so a new sort moves scenarios between tiles and leaves
 * the tiles in place.
 */
#include "frontend/Setup/Vor_QuickSelectView.h"

#include <algorithm>

#include "engine/ui/Localization.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"
#include "frontend/Setup/ScenarioSelectionController.h"
#include "frontend/Setup/Vor_ScenarioMiniView.h"
#include "session/Models/VorDBManager.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

namespace Qor::Vor {

namespace {
// Null entries are removed because the sort dereferences each element. Without a database the list
// is empty and the grid gets no tiles.
std::vector<Scenario*> DatabaseOrder() {
    VorDatabase* db = VorDBManager::DB();
    std::vector<Scenario*> scenarios = db ? db->GetAvailableScenarios(false) : std::vector<Scenario*>{};
    std::erase(scenarios, nullptr);
    return scenarios;
}
}  // namespace

void Vor_QuickSelectView::Describe(engine::assets::TypeBuilder<Vor_QuickSelectView>& t) {
    t.Field("ScenarioController", &Vor_QuickSelectView::ScenarioController)
        .Field("LabelCurFilter", &Vor_QuickSelectView::LabelCurFilter)
        .Field("FilterPopupList", &Vor_QuickSelectView::FilterPopupList)
        .Field("ScenarioViewPrefab", &Vor_QuickSelectView::ScenarioViewPrefab)
        .Field("ScrollView", &Vor_QuickSelectView::ScrollView)
        .Field("TweenVisible", &Vor_QuickSelectView::TweenVisible)
        .Field("ScenarioTable", &Vor_QuickSelectView::ScenarioTable)
        .Method("Show", &Vor_QuickSelectView::Show)
        .Method("Hide", &Vor_QuickSelectView::Hide)
        .Method("PlaySound", &Vor_QuickSelectView::PlaySound)
        .Method("FilterChange", &Vor_QuickSelectView::FilterChange);
}

void Vor_QuickSelectView::InitializeScenarios() {
    if (initialized) return;
    // Set before the work, so the tiles are built from the first call's list and later calls do
    // not build them again.
    initialized = true;
    _curFilter = SortFilter::Release;
    _scenarios = DatabaseOrder();
    engine::Transform* parent = ScenarioTable ? ScenarioTable->transform() : nullptr;
    for (std::size_t i = 0; i < _scenarios.size() && ScenarioViewPrefab; ++i) {
        engine::GameObject* go = engine::Instantiate(ScenarioViewPrefab.get(), parent);
        auto* tile = go->GetComponent<Vor_ScenarioMiniView>();
        // A copy without the tile component ends the loop: the other copies come from the same
        // prefab and would lack it too.
        if (!tile) {
            engine::DestroyImmediate(go);
            break;
        }
        go->SetActive(true);
        go->transform()->setLocalScale(glm::vec3(1.0f));
        tile->Selected.Add(this, &Vor_QuickSelectView::MiniviewSelected);
        _scenarioViews.emplace_back(tile);
    }
}

void Vor_QuickSelectView::DisplayScenarios(SortFilter filter) {
    InitializeScenarios();
    if (filter == SortFilter::Release) {
        // An earlier sort may have rearranged _scenarios, so the release order is fetched afresh.
        _scenarios = DatabaseOrder();
    } else {
        // std::sort is not stable: scenarios that compare as equal may end up in any order among
        // themselves.
        std::sort(_scenarios.begin(), _scenarios.end(),
                  [filter](const Scenario* a, const Scenario* b) { return CompareScenarios(filter, *a, *b) < 0; });
    }
    // Both sizes bound the loop, since the list can be fetched again after the tiles were built.
    // With 10 tiles and 12 scenarios, indices 0 to 9 are filled.
    for (std::size_t i = 0; i < _scenarioViews.size() && i < _scenarios.size(); ++i)
        if (Vor_ScenarioMiniView* tile = _scenarioViews[i].get()) tile->LoadView(filter, _scenarios[i]);
    if (engine::ui::UIChildContainer* table = ScenarioTable.get()) table->Reposition();
    if (ScenarioSelectionController* page = ScenarioController.get()) page->UpdateScenarioOrder(&_scenarios);
}

void Vor_QuickSelectView::MiniviewSelected(Vor_ScenarioMiniView* tile) {
    if (ScenarioSelectionController* page = ScenarioController.get(); page && tile) page->LoadScenario(tile->Model());
    Hide();
}

void Vor_QuickSelectView::SetBlocked(bool blocked) {
    ScenarioSelectionController* page = ScenarioController.get();
    // The blocker belongs to the page, so without a page this does nothing.
    if (engine::GameObject* blocker = page ? page->InputBlocker.get() : nullptr) blocker->SetActive(blocked);
}

void Vor_QuickSelectView::Show() {
    gameObject()->SetActive(true);
    StartCoroutine(CoroutineShow());
}

engine::Routine Vor_QuickSelectView::CoroutineShow() {
    SetBlocked(true);
    AudioController::PlaySound(SoundID::UI_PaperSlideIn);
    DisplayScenarios(_curFilter);
    // Started beside the slide and not awaited, so the scroll position is reset while the tween
    // still plays.
    StartCoroutine(CoroutineResetScrollAtEndOfFrame());
    co_await QorTools::CoroutinePlayForward(TweenVisible);
    SetBlocked(false);
}

void Vor_QuickSelectView::Hide() {
    // The page runs it: the grid deactivates itself on the way.
    if (ScenarioSelectionController* page = ScenarioController.get()) page->StartCoroutine(CoroutineHide());
}

engine::Routine Vor_QuickSelectView::CoroutineHide() {
    SetBlocked(true);
    AudioController::PlaySound(SoundID::UI_PaperSlideOut);
    co_await QorTools::CoroutinePlayReverse(TweenVisible);
    // The grid goes inactive before the blocker is lifted, so no tile can be tapped while it
    // slides out.
    gameObject()->SetActive(false);
    SetBlocked(false);
}

engine::Routine Vor_QuickSelectView::CoroutineResetScrollAtEndOfFrame() {
    // By the end of the frame the tiles are filled and the table has been repositioned, so the
    // reset works on the new layout.
    co_await engine::EndOfFrame{};
    if (engine::ui::UIScrollView* sv = ScrollView.get()) sv->ResetPosition();
}

void Vor_QuickSelectView::PlaySound() { AudioController::PlaySound(SoundID::UI_Button2); }

void Vor_QuickSelectView::FilterChange() {
    engine::ui::UIPopupList* list = FilterPopupList.get();
    const std::optional<std::string> value = list ? list->value() : std::nullopt;
    // A missing value or a key that SortFilterOfKey does not know keeps the current sort; the
    // tiles are refilled all the same.
    if (const auto filter = value ? SortFilterOfKey(*value) : std::nullopt) _curFilter = *filter;
    DisplayScenarios(_curFilter);
    if (engine::ui::UILabel* label = LabelCurFilter.get()) label->setText(engine::ui::Localization::Get(value.value_or("")));
    StartCoroutine(CoroutineResetScrollAtEndOfFrame());
}

void Vor_QuickSelectView::OnDestroy() {
    // Undoes the Selected.Add made for each tile in InitializeScenarios.
    for (auto& tile : _scenarioViews)
        if (tile) tile->Selected.Remove(this, &Vor_QuickSelectView::MiniviewSelected);
}

}  // namespace Qor::Vor
