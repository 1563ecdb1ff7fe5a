/*
 * Checks the hub's layout rules as plain calculations, with no interface world behind them. Each
 * test but the last fills a CommunityHubLayoutInput, passes it with a skin to
 * ComputeCommunityHubLayout and compares the anchors, offsets, flags and tab items that come back.
 * The last test asks HubLayoutRules::AspectChangeMatters directly whether a new aspect calls for
 * another layout. Anchors are fractions of the container with y growing upwards, so 1 is the top
 * edge, while offsets are in the same units as the bar thickness.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "services/interface/UserInterface/CommunityHub/CommunityHubLayoutContext.h"

using namespace VelmoraNet::UserInterface;
using Mode = HubLayoutRules::DisplayMode;
using Orientation = HubLayoutRules::Orientation;

namespace {

// Four distinct names let a test tell from the returned string both the state and the bar
// direction the icon was chosen for.
CommunityHubSkin Skin() {
    CommunityHubSkin skin;
    skin.collapseButtonInHorizontalTabBarIcon = "collapse-h";
    skin.expandButtonInHorizontalTabBarIcon = "expand-h";
    skin.collapseButtonInVerticalTabBarIcon = "collapse-v";
    skin.expandButtonInVerticalTabBarIcon = "expand-v";
    return skin;
}

// The anchors come out of float divisions such as 56/1280, so they are compared with a tolerance
// instead of exactly. `what` names the failing vector, since several are checked for each case.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST(CommunityHubLayoutTest, PlacesPanelBarAndButtonByModeOrientationAndState) {
    struct Case {
        std::string name;
        CommunityHubLayoutInput in;
        glm::vec2 gameMax, tabsMin, tabsMax;
        bool collapsible, collapsed, bar, button;
        // Read only for rows that expect a button; the other rows leave it at zero.
        glm::vec2 buttonAnchor{0.0f};
    };
    const glm::vec2 screen{1280.0f, 720.0f};
    // Fills the fields the cases share. The safe area defaults to the whole screen, so only a row
    // about insets has to pass one.
    auto input = [&](Mode mode, Orientation o, float aspect, int tabs, bool collapsed, glm::vec2 safeMin = {0, 0},
                     glm::vec2 safeMax = {1, 1}) {
        CommunityHubLayoutInput in;
        in.displayMode = mode;
        in.orientation = o;
        in.aspect = aspect;
        in.safeMin = safeMin;
        in.safeMax = safeMax;
        // The container turns with the orientation, which keeps its long side at 1280. A 56 thick
        // bar therefore takes the same share in both of the collapsed Small rows that keep their
        // bar: 56/1280 = 0.04375.
        in.containerSize = o == Orientation::Vertical ? glm::vec2(720.0f, 1280.0f) : screen;
        in.horizontalBarThickness = 56.0f;
        in.verticalBarThickness = 56.0f;
        in.tabContents = tabs;
        in.collapsed = collapsed;
        in.buttonWidth = 48.0f;
        return in;
    };
    // Two rows worked through: with a safe area from 0.1 to 0.9 the width is 0.8, its quarter is
    // 0.2, and the panel starts at 0.9 - 0.2 = 0.7. In Small landscape the bar stays only if the
    // game keeps at least 4/3 beside it: 16/9 × (1 - 0.04375) = 1.7 does, while 4/3 × 0.95625 =
    // 1.275 does not, so that row expects the button instead.
    const std::vector<Case> cases = {
        {"Regular 16:9, one tab: the right quarter, no bar, no button",
         input(Mode::Regular, Orientation::Horizontal, 16.0f / 9.0f, 1, false), {0.75f, 1}, {0.75f, 0}, {1, 1},
         false, false, false, false},
        {"the same with an inset safe area: the quarter of the safe width, from its left edge",
         input(Mode::Regular, Orientation::Horizontal, 16.0f / 9.0f, 1, false, {0.1f, 0}, {0.9f, 1}),
         {0.7f, 1}, {0.7f, 0}, {0.9f, 1}, false, false, false, false},
        {"Regular 1.2 expanded: the panel over the game, the button at its upper-left corner",
         input(Mode::Regular, Orientation::Horizontal, 1.2f, 1, false), {1, 1}, {0.75f, 0}, {1, 1}, true, false,
         false, true, {0.75f, 1}},
        {"Regular 1.2 collapsed: just outside the right edge",
         input(Mode::Regular, Orientation::Horizontal, 1.2f, 1, true), {1, 1}, {1, 0}, {1.25f, 1}, true, true,
         false, true, {1, 1}},
        {"Regular at 16/11 within the tolerance: not collapsible, so a collapsed panel opens",
         input(Mode::Regular, Orientation::Horizontal, 16.0f / 11.0f + 0.005f, 1, true), {0.75f, 1}, {0.75f, 0},
         {1, 1}, false, false, false, false},
        {"Big portrait 9:16, two tabs: the top quarter, a bar",
         input(Mode::Big, Orientation::Vertical, 9.0f / 16.0f, 2, false), {1, 0.75f}, {0, 0.75f}, {1, 1}, false,
         false, true, false},
        {"Small landscape collapsed, aspect too narrow for the bar: off screen, the button brings it back",
         input(Mode::Small, Orientation::Horizontal, 4.0f / 3.0f, 1, true), {1, 1}, {1, 0}, {2, 1}, true, true,
         false, true, {1, 1}},
        {"Small landscape collapsed 16:9: the bar stays and takes its width off the game",
         input(Mode::Small, Orientation::Horizontal, 16.0f / 9.0f, 1, true), {1 - 56.0f / 1280.0f, 1}, {1, 0},
         {2, 1}, true, true, true, false},
        {"Small portrait 0.56 collapsed: above the top edge, the bar stays",
         input(Mode::Small, Orientation::Vertical, 0.56f, 1, true), {1, 1 - 56.0f / 1280.0f}, {0, 1}, {1, 2}, true,
         true, true, false},
        {"no tab content: the game has the safe area", input(Mode::Regular, Orientation::Horizontal, 16.0f / 9.0f, 0, false),
         {1, 1}, {0, 0}, {1, 1}, false, false, false, false},
    };
    const CommunityHubSkin skin = Skin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommunityHubLayoutResult r = ComputeCommunityHubLayout(c.in, skin);
        // The panel and the bar take their room from the right or the top, so the game's
        // lower-left corner stays at the safe area's corner in every row.
        ExpectVec(r.context.gameContentSafeAreaAnchorMin, c.in.safeMin, "game min");
        ExpectVec(r.context.gameContentSafeAreaAnchorMax, c.gameMax, "game max");
        ExpectVec(r.context.tabsAnchorMin, c.tabsMin, "tabs min");
        ExpectVec(r.context.tabsAnchorMax, c.tabsMax, "tabs max");
        EXPECT_EQ(r.collapsible, c.collapsible);
        // This is the state after the rules were applied, not an echo of the input: the 16/11 row
        // asks for a collapsed panel and expects false, because a panel that can't collapse has to
        // be open.
        EXPECT_EQ(r.collapsed, c.collapsed);
        EXPECT_EQ(r.tabBarShown, c.bar);
        EXPECT_EQ(r.buttonShown, c.button);
        if (c.button) {
            ExpectVec(r.buttonAnchor, c.buttonAnchor, "button anchor");
            EXPECT_FLOAT_EQ(r.context.expandCollapseButtonWidth, 48.0f);
        }
    }
}

// One input is changed step by step through three layouts: portrait collapsed, portrait expanded,
// landscape collapsed. Fields not reassigned carry over, so the order of the steps matters.
TEST(CommunityHubLayoutTest, SmallModePutsTheTogglingItemFirstWithTheIconOfItsState) {
    CommunityHubLayoutInput in;
    in.displayMode = Mode::Small;
    in.orientation = Orientation::Vertical;
    in.aspect = 0.56f;
    in.containerSize = {720.0f, 1280.0f};
    in.horizontalBarThickness = 56.0f;
    in.tabContents = 1;
    in.collapsed = true;
    const CommunityHubSkin skin = Skin();

    CommunityHubLayoutResult r = ComputeCommunityHubLayout(in, skin);
    // Stops the test here on a wrong count, because the lines below index both items.
    ASSERT_EQ(r.tabItems.size(), 2u);
    EXPECT_EQ(r.tabItems[0].tag, 2);
    // The toggling item has no tab content behind it, hence -1 in place of an index; the single
    // real tab follows with tag 0.
    EXPECT_EQ(r.tabItems[0].contentIndex, -1);
    EXPECT_EQ(r.tabItems[0].extraIcon, "expand-h");
    EXPECT_EQ(r.tabItems[1].tag, 0);
    EXPECT_TRUE(r.tabBarHorizontal);
    // The top bar: its band along the safe top, and the panel offset below it once expanded.
    ExpectVec(r.tabBarAnchorMin, {0, 1}, "bar min");
    // Both bar anchors lie on the top edge, so the thickness has to come from the offset: 56 units
    // downwards is -56.
    ExpectVec(r.tabBarOffsetMin, {0, -56}, "bar offset");

    in.collapsed = false;
    r = ComputeCommunityHubLayout(in, skin);
    EXPECT_EQ(r.tabItems[0].extraIcon, "collapse-h");
    ExpectVec(r.context.tabsAnchorMin, {0, 0}, "expanded min");
    // The expanded panel is anchored to the full height and its top is pulled down by the bar's
    // 56, so the two don't overlap.
    ExpectVec(r.context.tabsOffsetMax, {0, -56}, "expanded offset");
    EXPECT_FLOAT_EQ(r.context.headersStartY, -56.0f);

    // In landscape the bar runs vertically, so its thickness is read from verticalBarThickness,
    // which the portrait steps left unset.
    in.orientation = Orientation::Horizontal;
    in.aspect = 16.0f / 9.0f;
    in.containerSize = {1280.0f, 720.0f};
    in.verticalBarThickness = 56.0f;
    in.collapsed = true;
    r = ComputeCommunityHubLayout(in, skin);
    EXPECT_EQ(r.tabItems[0].extraIcon, "expand-v");
    EXPECT_FALSE(r.tabBarHorizontal);
}

// Vertical positions add up downwards from the top right corner: the first header is at 0, the
// second at -80, the bar at -(80 + 40) = -120 and the panel at -120 - 56 = -176. Two tabs are
// needed, since Regular mode shows no bar for one.
TEST(CommunityHubLayoutTest, HeadersStackFromTheCornerBesideTheButtonAndLowerTheBar) {
    CommunityHubLayoutInput in;
    in.displayMode = Mode::Regular;
    in.aspect = 16.0f / 9.0f;
    in.horizontalBarThickness = 56.0f;
    in.tabContents = 2;
    in.headerHeights = {80.0f, 40.0f};
    const CommunityHubLayoutResult r = ComputeCommunityHubLayout(in, CommunityHubSkin{});
    ASSERT_EQ(r.headers.size(), 2u);
    ExpectVec(r.headers[0].anchor, {1, 1}, "anchor");
    ExpectVec(r.headers[0].position, {0, 0}, "first");
    ExpectVec(r.headers[1].position, {0, -80}, "second");
    EXPECT_FLOAT_EQ(r.context.headersHeight, 120.0f);
    // The bar sits under the headers, the panel under the bar.
    ExpectVec(r.tabBarOffsetMax, {0, -120}, "bar below headers");
    ExpectVec(r.context.tabsOffsetMax, {0, -176}, "panel below bar");
}

// The inset safe area makes the result telling: the game gets 0 to 1, not 0.05 to 0.95, so a
// disabled layout ignores the safe area as well as the tab content.
TEST(CommunityHubLayoutTest, ADisabledLayoutLeavesTheWholeScreenToTheGame) {
    CommunityHubLayoutInput in;
    in.safeMin = {0.05f, 0.0f};
    in.safeMax = {0.95f, 1.0f};
    in.tabContents = 1;
    in.enabled = false;
    const CommunityHubLayoutResult r = ComputeCommunityHubLayout(in, CommunityHubSkin{});
    ExpectVec(r.context.gameContentSafeAreaAnchorMin, {0, 0}, "min");
    ExpectVec(r.context.gameContentSafeAreaAnchorMax, {1, 1}, "max");
    EXPECT_FALSE(r.tabBarShown);
    EXPECT_FALSE(r.buttonShown);
}

TEST(CommunityHubLayoutTest, AnAspectChangeMattersOnlyAcrossALimit) {
    const glm::vec2 box{1280.0f, 720.0f};
    struct Case {
        Mode mode;
        float before, after;
        bool matters;
    };
    const Case cases[] = {
        {Mode::Regular, 1.2f, 1.3f, false},
        {Mode::Regular, 1.3f, 16.0f / 9.0f, true},
        {Mode::Regular, 0.9f, 0.6f, true},
        {Mode::Big, 1.7f, 1.9f, false},
        {Mode::Small, 1.2f, 1.3f, false},
        {Mode::Small, 1.3f, 1.9f, true},  // 1.9 × (1 − 56/1280) clears 4/3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        EXPECT_EQ(HubLayoutRules::AspectChangeMatters(c.mode, Orientation::Horizontal, c.before, c.after, 56.0f, box,
                                                      true),
                  c.matters);
    }
}
