#pragma once
// Vor_QuickSelectView: the grid of every scenario over the scenario page, with a sort pop-up.
// Tapping a tile loads its scenario into the page and closes the grid. The grid keeps its own list
// and sort; each time it shows, it sorts again and hands its list to the page, whose pager then
// follows the grid's order until the page next initialises.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIScrollView.h"
#include "frontend/Setup/ScenarioSort.h"

class Scenario;

namespace Qor::Vor {

class ScenarioSelectionController;
class Vor_ScenarioMiniView;

class Vor_QuickSelectView : public engine::Behaviour {
public:
    using SortFilter = Qor::Vor::SortFilter;

    static void Describe(engine::assets::TypeBuilder<Vor_QuickSelectView>& t);

    engine::Ref<ScenarioSelectionController> ScenarioController;
    engine::Ref<engine::ui::UILabel> LabelCurFilter;
    engine::Ref<engine::ui::UIPopupList> FilterPopupList;  ///< its items are the sorts' keys
    engine::Ref<engine::GameObject> ScenarioViewPrefab;
    engine::Ref<engine::ui::UIScrollView> ScrollView;
    engine::Ref<engine::ui::UITweener> TweenVisible;
    engine::Ref<engine::ui::UIChildContainer> ScenarioTable;

    // Bound in the scene.
    void Show();
    void Hide();
    void PlaySound();
    void FilterChange();

    /// Once per grid: one tile a database scenario, the sort Release.
    void InitializeScenarios();
    /// Sorts (Release: database order again), fills the tiles, and hands the list to the page.
    void DisplayScenarios(SortFilter filter);
    void MiniviewSelected(Vor_ScenarioMiniView* tile);

    SortFilter CurSort() const { return _curFilter; }
    const std::vector<Scenario*>& scenarios() const { return _scenarios; }
    const std::vector<engine::Ref<Vor_ScenarioMiniView>>& scenarioViews() const { return _scenarioViews; }

    void OnDestroy() override;

private:
    engine::Routine CoroutineShow();
    engine::Routine CoroutineHide();
    engine::Routine CoroutineResetScrollAtEndOfFrame();
    void SetBlocked(bool blocked);

    std::vector<engine::Ref<Vor_ScenarioMiniView>> _scenarioViews;
    std::vector<Scenario*> _scenarios;
    bool initialized = false;
    SortFilter _curFilter = SortFilter::Release;
};

}  // namespace Qor::Vor
