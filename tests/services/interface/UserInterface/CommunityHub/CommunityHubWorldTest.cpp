/*
 * Runs the launched hub inside a KitWorld and reads the results from the live rectangles. HubDef
 * prepares a services root with the debug console and a launcher, HubWorld starts it in Regular
 * mode, and each test then changes the hub, its layout or the display mode. Most changes show up
 * only after the world has been stepped, so the tests step before they look.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayout.h"
#include "services/interface/UserInterface/CommunityHub/ExpandCollapseButton.h"
#include "services/interface/UserInterface/CommunityHub/TabBar.h"
#include "services/interface/UserInterface/Console/ConsoleContent.h"
#include "services/interface/UserInterface/Console/ConsoleContentController.h"
#include "tests/services/interface/KitWorld.h"

using namespace VelmoraNet::UserInterface;
using kit_test::DisplayMode;
using kit_test::KitWorld;

namespace {

/// A tab content whose part is a bare rectangle.
class PlainTab : public CommunityHubContent {
public:
    // Placing the part among the tabs makes this content count as one more tab in the bar.
    Layout DisplayedLayout() const override { return Layout::Tab; }
    void LoadDisplayedContent(VelmoraNet::Foundation::Preferences::DisplayMode) override {
        // A repeated load keeps the existing part; without this check the earlier object would be
        // replaced while still in the scene. The display mode plays no role, as the part looks the
        // same in each.
        if (root) return;
        root = engine::GameObject::Create("PlainTab");
        engine::ui::EnsureRect(root.get());
        ++loads;
    }
    void DisposeDisplayedContent() override { DestroyDisplayedPart(); }
    int loads = 0;
};

/// The kit's world with the hub launched on the services root and the debug console enabled.
KitWorld::Def HubDef() {
    KitWorld::Def def;
    auto tools = std::make_shared<VelmoraNet::Foundation::DebugToolsParameters>();
    tools->enableConsole = true;
    def.root.debugTools = tools;
    // Runs on the root's own object while the world is being built. autoLaunch lets the hub start
    // without a call from the test.
    def.root.addCompanions = [](engine::GameObject& go) {
        CommunityHubLauncher::RegisterWithRoot();
        go.AddComponent<CommunityHubLauncher>()->autoLaunch = true;
    };
    return def;
}

// Construction leaves the hub launched and laid out once in Regular mode. The mode is set before
// the first step so that this step already works with it.
struct HubWorld {
    HubWorld() : kit(HubDef()) {
        kit.SetDisplayMode(DisplayMode::Regular);
        kit.Step();
    }
    // Both accessors dereference without a check, so they need a launched hub that has its layout.
    CommunityHub& hub() { return *CommunityHubLauncher::RootCommunityHub(); }
    CommunityHubLayout& layout() { return *hub().communityHubLayout(); }
    // Goes through the application delegate, the route by which services ask for the console,
    // instead of adding the content to the hub by hand. Several steps follow so that the content
    // is loaded and laid out before a test reads it.
    void ShowConsole() {
        kit.root()->coreApplicationDelegate()->DisplayConsoleContent();
        kit.Step(3);
    }
    std::shared_ptr<ConsoleContent> Console() {
        // Contents are held by their base type, so the console is found by cast. The result is
        // null if it was never shown, which the caller has to check.
        for (const auto& c : hub().CommunityHubContents())
            if (auto console = std::dynamic_pointer_cast<ConsoleContent>(c)) return console;
        return nullptr;
    }
    KitWorld kit;
};

void ExpectAnchors(const engine::ui::UIRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.anchorMin().x, min.x, 1e-4f);
    EXPECT_NEAR(r.anchorMin().y, min.y, 1e-4f);
    EXPECT_NEAR(r.anchorMax().x, max.x, 1e-4f);
    EXPECT_NEAR(r.anchorMax().y, max.y, 1e-4f);
}

}  // namespace

TEST(CommunityHubWorldTest, TheConsoleTabTakesTheRightQuarterAndAModeChangeRebuildsEverything) {
    HubWorld w;
    engine::GameObject* game = engine::GameObject::Create("GameArea");
    engine::ui::UIRect* gameRect = engine::ui::EnsureRect(game);
    // Registered rectangles receive the area the hub leaves to the game, here the left three
    // quarters once the console is open.
    w.hub().AddTransformToAutoLayout(gameRect);
    w.ShowConsole();

    std::shared_ptr<ConsoleContent> console = w.Console();
    ASSERT_TRUE(console);
    ASSERT_TRUE(console->Controller());
    // At the default filter the list holds every line the counters count.
    ConsoleContentController& view = *console->Controller();
    EXPECT_GT(view.ListedItems().size(), 0u);
    EXPECT_EQ(view.ListedItems().size(),
              static_cast<std::size_t>(view.InfosCount() + view.WarningsCount() + view.ErrorsCount()));
    engine::ui::UIRect* part = console->DisplayedContent();
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->gameObject()->activeInHierarchy());
    ExpectAnchors(*part, {0.75f, 0.0f}, {1.0f, 1.0f});
    ExpectAnchors(*gameRect, {0.0f, 0.0f}, {0.75f, 1.0f});
    EXPECT_EQ(w.layout().SelectedContentInTabs(), console);

    // These references turn false when their object is destroyed. Taken before the mode change,
    // they show that the old bar and button are really gone, not just hidden or reused.
    engine::Ref<TabBar> bar = w.layout().tabBar();
    engine::Ref<ExpandCollapseButton> button = w.layout().expandCollapseButton();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(button);
    engine::Ref<engine::GameObject> oldPart = part->gameObject();
    w.kit.SetDisplayMode(DisplayMode::Big);
    w.kit.Step(2);
    EXPECT_FALSE(bar);
    EXPECT_FALSE(button);
    EXPECT_TRUE(w.layout().tabBar());
    EXPECT_FALSE(oldPart);  // reloaded from the new mode's template
    // The part is fetched again because `part` pointed to a rectangle destroyed by the mode
    // change.
    ASSERT_TRUE(console->DisplayedContent());
    ExpectAnchors(*console->DisplayedContent(), {0.75f, 0.0f}, {1.0f, 1.0f});

    // Stopping the hub disables its layout, whose last pass gives the game the whole screen.
    CommunityHubLauncher::Find()->StopCommunityHub();
    ExpectAnchors(*gameRect, {0.0f, 0.0f}, {1.0f, 1.0f});
}

TEST(CommunityHubWorldTest, ReLayoutsInSmallModeKeepTheCollapsedPanelCollapsed) {
    HubWorld w;
    w.kit.SetDisplayMode(DisplayMode::Small);
    w.kit.Step();
    w.ShowConsole();
    // Selecting the console from code expands the panel, as the user's choice would; afterwards
    // the layout collapses it again and further re-layouts reselect the tab without a choice.
    w.layout().SetIsCollapsed(true);
    // Each request is carried out by the next step. Repeating it catches a reselection that
    // expands the panel only on a later pass.
    for (int i = 0; i < 3; ++i) {
        w.layout().SetNeedsUpdateLayout();
        w.kit.Step();
    }
    EXPECT_TRUE(w.layout().IsCollapsed());
    ASSERT_TRUE(w.layout().tabBar());
    // Tag 0 is the console's own tab, so the selection has stayed on it although the panel is
    // collapsed.
    EXPECT_EQ(w.layout().tabBar()->SelectedItemTag(), 0);
}

TEST(CommunityHubWorldTest, LeftAndRightTogetherSpreadTheTabsLikeDistributed) {
    HubWorld w;
    w.ShowConsole();
    // A second tab is needed to have anything to spread.
    w.hub().AddContent(std::make_shared<PlainTab>());
    w.layout().SetTabBarAlignment(TabBar::TabAlignment(3));
    w.kit.Step(2);
    TabBar* bar = w.layout().tabBar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->TabBarItems().size(), 2u);
    EXPECT_TRUE(bar->IsHorizontal());
    // Each tab sits at the middle of an equal share of the bar: with two tabs (0 + 0.5) / 2 = 0.25
    // and (1 + 0.5) / 2 = 0.75. Minimum and maximum are equal because an item is pinned to a point
    // and not stretched.
    ExpectAnchors(*bar->TabBarItems()[0].transform, {0.25f, 0.0f}, {0.25f, 0.0f});
    ExpectAnchors(*bar->TabBarItems()[1].transform, {0.75f, 0.0f}, {0.75f, 0.0f});
}
