/*
 * Checks the base classes for clickable and listed views: a button's click throttle and fades, and
 * a drawer that creates item views from a prefab. Each test builds its objects in a fresh UiWorld
 * and drives them with simulated clicks and stepped time. The drawer test runs as one sequence, in
 * which later checks depend on earlier ones: the first failed creation already initializes and
 * hides the drawer, and a view can be created only once both prefab and grid are set. Small local
 * types stand in for real models and views, so that loads can be counted.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "framework/GameView/GameViewButton.h"
#include "framework/GameView/MenuViewManager.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;
using namespace Qor::Common;
using vor_ui_test::UiWorld;

namespace {

// Equality goes by id and not by address, which lets the drawer test tell whether a view compares
// the records or merely the pointers to them.
struct Record {
    int id = 0;
    bool operator==(const Record& o) const { return id == o.id; }
};

class RecordView final : public MiniViewBase<const Record*> {
public:
    int loads = 0;

protected:
    void LoadModel() override { ++loads; }
};

class RecordDrawer final : public MenuViewManager<const Record*> {};

// The sprite goes on the same object as the button; its alpha is what the fade test reads.
GameViewButton* MakeButton(UiWorld& w, glm::vec2 at) {
    auto* go = w.Child("button", {100, 40}, at);
    go->AddComponent<UISprite>();
    return go->AddComponent<GameViewButton>();
}

}  // namespace

TEST(ViewBasesTest, ButtonClicksAreThrottledByRealTime) {
    UiWorld w;
    GameViewButton* b = MakeButton(w, {0, 0});
    b->ClickDelay = 0.5f;
    w.StepSeconds(1.0);  // the last click time starts at 0: the first half second takes none
    const glm::vec2 at = w.root()->LocalToScreen({0, 0});
    w.Click(at);  // no listener: ignored, the time is not taken
    EXPECT_EQ(b->lastClickTime(), 0.0);
    int clicks = 0;
    b->Clicked.Add([&](GameViewButton* button) {
        EXPECT_EQ(button, b);
        ++clicks;
    });
    // Two clicks a few frames apart count once. After 0.6 s, more than the 0.5 s delay, the third
    // is taken and the count reaches 2.
    w.Click(at);
    w.Click(at);  // a few frames later: within the delay
    EXPECT_EQ(clicks, 1);
    w.StepSeconds(0.6);
    w.Click(at);
    EXPECT_EQ(clicks, 2);
    // The button owns its trigger's click list: entries put there elsewhere go on Register.
    auto* trigger = b->GetComponent<UIEventTrigger>();
    int stranger = 0;
    trigger->onClick.Add([&] { ++stranger; });
    // Running Start again registers afresh: the stranger's entry and the button's earlier one are
    // dropped, and one new entry is left.
    b->Start();
    EXPECT_EQ(trigger->onClick.size(), 1u);
}

TEST(ViewBasesTest, FadedVisibilityLeavesTheObjectAsItIs) {
    UiWorld w;
    GameViewButton* b = MakeButton(w, {0, 0});
    auto* sprite = b->GetComponent<UISprite>();
    b->SetVisible(false, false);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // A faded show does not activate the object; it only sets alpha to 0 and leaves the fade to
    // run once the object is active.
    b->SetVisible(true, true);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
    b->gameObject()->SetActive(true);
    // After 0.25 s alpha is about 0.1, and after 0.55 s it rests at 0.2, so 0.2 and not 1 is the
    // shown alpha here.
    w.StepSeconds(0.25);
    EXPECT_NEAR(sprite->alpha(), 0.1f, 0.01f);
    w.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.2f);
    b->SetVisible(false, false);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
}

TEST(ViewBasesTest, DrawerCreatesViewsAndKeepsItsVisibility) {
    UiWorld w;
    engine::testing::LogCapture& log = w.headless().log();
    auto* drawerGo = w.Child("drawer", {400, 300});
    drawerGo->SetActive(false);
    auto* drawer = drawerGo->AddComponent<RecordDrawer>();
    // The prefab is checked before the grid: with neither set, the warning names the prefab. Each
    // missing part gives null and its own warning.
    EXPECT_EQ(drawer->CreateNewView<RecordView>(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Warning, "No item prefab for this view manager"));

    auto* prefab = w.Child("view", {50, 50});
    prefab->AddComponent<UISprite>();
    prefab->AddComponent<RecordView>();
    prefab->SetActive(false);
    drawer->_prefabItemView = prefab;
    EXPECT_EQ(drawer->CreateNewView<RecordView>(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Warning, "No grid on this view manager"));
    drawer->_grid = w.Child("grid", {400, 300}, {0, 0}, drawerGo)->AddComponent<UIGrid>();

    // The first CreateNewView ran Initialize (once), which hid the drawer.
    EXPECT_FALSE(RecordDrawer::IsVisible());
    // Collects the notifications, so that a repeated Show or Hide would be seen as an extra entry.
    std::vector<bool> seen;
    drawer->VisibilityChanged.Add([&](bool v) { seen.push_back(v); });
    RecordDrawer::Hide();  // already hidden: nothing
    RecordDrawer::Show();
    RecordDrawer::Show();  // already visible: nothing
    EXPECT_TRUE(drawerGo->activeSelf());
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    RecordDrawer::ToggleVisibility();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    RecordDrawer::Show();

    RecordView* view = drawer->CreateNewView<RecordView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->transform()->IsChildOf(drawer->_grid->transform()));
    const Record r1{1}, r1Again{1}, r2{2};
    view->SetModel(&r1);
    view->SetModel(&r1Again);  // equal record: not loaded again
    EXPECT_EQ(view->loads, 1);
    // The count goes 1 for r1, still 1 for its equal, 2 for r2, 3 for null and 4 for the second
    // null: the equality shortcut holds only between two records.
    view->SetModel(&r2);
    view->SetModel(nullptr);
    view->SetModel(nullptr);  // null again: loaded again
    EXPECT_EQ(view->loads, 4);
    EXPECT_EQ(drawer->FindView([](MiniViewBase<>* v) { return v != nullptr; }), view);
    int clicked = 0;
    view->ViewClicked.Add([&](MiniViewBase<>*) { ++clicked; });
    view->OnMiniViewButtonClicked();
    EXPECT_EQ(clicked, 1);
    drawer->RemoveView(view);
    EXPECT_TRUE(drawer->items().empty());
}
