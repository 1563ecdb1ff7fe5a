/*
 * Computes where the game area, headers, tab panel, tab bar and button go, from plain numbers and
 * without touching the scene. The rules at the top turn display mode, orientation and aspect into
 * yes-or-no decisions, and the layout component uses some of them to tell whether a new aspect
 * needs a pass. The Pass steps then fill one shared result, each reading what earlier steps left
 * in its context. Their order therefore differs by orientation: in landscape the headers push the
 * panel down, in portrait the panel and its bar decide where the headers start.
 */
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayoutContext.h"

#include <cmath>

namespace VelmoraNet::UserInterface {

namespace HubLayoutRules {

// Small can always collapse. Other modes can only between the two regular limits; at or beyond
// either limit the panel has a fixed share of the screen.
bool IsCollapsible(DisplayMode mode, float aspect) {
    if (mode == DisplayMode::Small) return true;
    // An aspect within the tolerance of a limit counts as being on it, so rounding noise there
    // doesn't switch the hub between the two forms.
    if (std::fabs(aspect - kRegularAspectRatioLimitHorizontal) <= kEpsilon ||
        std::fabs(aspect - kRegularAspectRatioLimitVertical) <= kEpsilon)
        return false;
    return aspect > kRegularAspectRatioLimitVertical + kEpsilon &&
           aspect < kRegularAspectRatioLimitHorizontal - kEpsilon;
}

float CompactEffectiveAspect(Orientation orientation, float aspect, float thickness, glm::vec2 container) {
    if (orientation == Orientation::Vertical)
        return container.y > 0.0f ? aspect / (1.0f - thickness / container.y) : aspect;
    return container.x > 0.0f ? aspect * (1.0f - thickness / container.x) : aspect;
}

namespace {
bool BeyondCompactLimit(Orientation orientation, float effectiveAspect) {
    return orientation == Orientation::Vertical ? effectiveAspect < kCompactAspectRatioLimitVertical
                                                : effectiveAspect > kCompactAspectRatioLimitHorizontal;
}
}  // namespace

// The bar stays in view while collapsed only if the screen is still elongated past the compact
// limit after giving up the bar's strip.
bool DisplayTabBarWhileCollapsed(DisplayMode mode, Orientation orientation, float aspect, float thickness,
                                 glm::vec2 container) {
    if (mode != DisplayMode::Small) return false;
    return BeyondCompactLimit(orientation, CompactEffectiveAspect(orientation, aspect, thickness, container));
}

// Tells whether two aspects fall on different sides of a limit that changes the layout; a change
// on one side needs no new pass, as anchors scale with the screen.
bool AspectChangeMatters(DisplayMode mode, Orientation orientation, float before, float after, float thickness,
                         glm::vec2 container, bool hasContext) {
    if (mode == DisplayMode::Regular || mode == DisplayMode::Big) {
        const float upper = kRegularAspectRatioLimitHorizontal - kEpsilon;
        const float lower = kRegularAspectRatioLimitVertical + kEpsilon;
        return (before < upper) != (after < upper) || (before <= lower) != (after <= lower);
    }
    // Without a context no layout has been done yet, so there is nothing that could be outdated.
    if (mode != DisplayMode::Small || !hasContext) return false;
    const float limit = orientation == Orientation::Vertical ? kCompactAspectRatioLimitVertical
                                                             : kCompactAspectRatioLimitHorizontal;
    const float b = CompactEffectiveAspect(orientation, before, thickness, container);
    const float a = CompactEffectiveAspect(orientation, after, thickness, container);
    return (b < limit) != (a < limit);
}

// Small has a horizontal bar in portrait and a vertical one in landscape; the other modes have it
// the other way round.
bool TabBarIsHorizontal(DisplayMode mode, Orientation orientation) {
    return (mode == DisplayMode::Small) == (orientation == Orientation::Vertical);
}

}  // namespace HubLayoutRules

namespace {

using namespace HubLayoutRules;

// Holds references to the caller's input, skin and result, with ctx being the context inside that
// result, so it must not outlive the call that makes it. Here t is the thickness of the bar that
// applies to this mode and orientation.
struct Pass {
    const CommunityHubLayoutInput& in;
    const CommunityHubSkin& skin;
    CommunityHubLayoutResult& out;
    CommunityHubLayoutContext& ctx;
    bool small, horizontal, barHorizontal;
    float t;

    glm::vec2 Rm() const { return in.safeMin; }
    glm::vec2 Rw() const { return in.safeMax; }
    bool WhileCollapsed() const {
        return DisplayTabBarWhileCollapsed(in.displayMode, in.orientation, in.aspect, t, in.containerSize);
    }

    // Begins with the whole safe area and cuts off only what is permanently covered. A collapsible
    // panel lies over the game, so opening it leaves the area unchanged; in Small only a bar that
    // stays while collapsed is cut off. With t 100, a width of 2000 and a safe maximum of 1, max.x
    // becomes 0.95.
    void GameArea() {
        ctx.gameContentSafeAreaAnchorMin = Rm();
        ctx.gameContentSafeAreaAnchorMax = Rw();
        if (in.tabContents == 0) return;
        glm::vec2& max = ctx.gameContentSafeAreaAnchorMax;
        if (small) {
            if (horizontal && WhileCollapsed())
                max.x = Rw().x - t / in.containerSize.x;
            else if (!horizontal && WhileCollapsed())
                max.y = Rw().y - t / in.containerSize.y;
        } else if (!out.collapsible) {
            // From the safe minimum, so an inset safe area keeps the panel on its right quarter.
            if (horizontal)
                max.x = Rm().x + (Rw().x - Rm().x) * kGameShare;
            else
                max.y = Rm().y + (Rw().y - Rm().y) * kGameShare;
        }
    }

    // Stacks the headers downward from the top right of the safe area, or from the panel's lower
    // edge when an open portrait panel fills the top. From a start of 0, heights 60 and 40 give
    // positions 0 and -60 and a total of 100. A start below the bar is included in that total.
    void Headers() {
        glm::vec2 anchor = Rw();
        if (in.tabContents > 0 && !horizontal && !small && (!out.collapsible || !out.collapsed))
            anchor = {Rw().x, ctx.tabsAnchorMin.y};
        float y = ctx.headersStartY;
        for (float height : in.headerHeights) {
            out.headers.push_back({anchor, {-ctx.expandCollapseButtonWidth, y}});
            y -= height;
        }
        ctx.headersHeight = -y;
    }

    void TabPanel() {
        const int n = in.tabContents;
        if (n == 0) return;
        const bool collapsed = out.collapsed;
        // One tab is enough in Small because the bar also carries the expand/collapse item;
        // elsewhere a bar with a single tab would offer no choice.
        out.tabBarShown = (small ? n >= 1 : n >= 2) && (!collapsed || WhileCollapsed());
        out.tabBarHorizontal = barHorizontal;
        // An expanded Small panel skips this and uses the full height. It must come before the bar
        // code, which copies this offset.
        if (!small || collapsed) ctx.tabsOffsetMax = {0.0f, -ctx.headersHeight};

        const glm::vec2 rm = Rm(), rw = Rw();
        glm::vec2& min = ctx.tabsAnchorMin;
        glm::vec2& max = ctx.tabsAnchorMax;
        if (small) {
            // A collapsed panel keeps its size but is parked just past the screen edge, ready to
            // slide in: a safe x range of 0.05 to 0.95 becomes 1.0 to 1.9. An expanded Small panel
            // keeps the safe area set by the caller.
            if (collapsed && horizontal) {
                min = {1.0f, rm.y};
                max = {rw.x - rm.x + 1.0f, rw.y};
            } else if (collapsed) {
                min = {rm.x, 1.0f};
                max = {rw.x, rw.y - rm.y + 1.0f};
            }
        } else if (horizontal) {
            // With a safe x range of 0.1 to 0.9 and a share of 0.75 the open panel starts at 0.7,
            // exactly where GameArea ends the game.
            min = collapsed ? glm::vec2(1.0f, rm.y) : glm::vec2(rm.x + (rw.x - rm.x) * kGameShare, rm.y);
            max = collapsed ? glm::vec2(1.25f, rw.y) : rw;
        } else {
            min = collapsed ? glm::vec2(rm.x, 1.0f) : glm::vec2(rm.x, rm.y + (rw.y - rm.y) * kGameShare);
            max = collapsed ? glm::vec2(rw.x, 1.25f) : rw;
        }

        if (out.tabBarShown) {
            if (small && horizontal) {
                out.tabBarAnchorMin = {rw.x, rm.y};
                out.tabBarAnchorMax = {rw.x, rw.y};
                out.tabBarOffsetMin = {-t, 0.0f};
                // Copied before the next line narrows the panel, otherwise the bar would be
                // shifted by its own thickness.
                out.tabBarOffsetMax = ctx.tabsOffsetMax;
                if (!collapsed) ctx.tabsOffsetMax.x -= t;
            } else if (small) {
                out.tabBarAnchorMin = {rm.x, rw.y};
                out.tabBarAnchorMax = {rw.x, rw.y};
                out.tabBarOffsetMin = {0.0f, -t};
                out.tabBarOffsetMax = ctx.tabsOffsetMax;
                // Headers runs after this in portrait, so its stack starts beneath the bar.
                ctx.headersStartY = -t;
                if (!collapsed) ctx.tabsOffsetMax.y -= t;
            } else if (horizontal) {
                out.tabBarAnchorMin = {min.x, max.y};
                out.tabBarAnchorMax = max;
                out.tabBarOffsetMin = {0.0f, -t};
                out.tabBarOffsetMax = {0.0f, -ctx.headersHeight};
                ctx.tabsOffsetMax.y -= t;
            } else {
                out.tabBarAnchorMin = {max.x, min.y};
                out.tabBarAnchorMax = max;
                out.tabBarOffsetMin = {-t, 0.0f};
                out.tabBarOffsetMax = {0.0f, -ctx.headersHeight};
                ctx.tabsOffsetMax.x -= t;
            }
        }

        for (int i = 0; i < n; ++i) out.tabItems.push_back({i, i, {}});
        if (small) {
            // In landscape the bar is vertical, so the vertical bar's icons apply.
            const std::string& icon =
                horizontal ? (collapsed ? skin.expandButtonInVerticalTabBarIcon : skin.collapseButtonInVerticalTabBarIcon)
                           : (collapsed ? skin.expandButtonInHorizontalTabBarIcon
                                        : skin.collapseButtonInHorizontalTabBarIcon);
            // The extra item goes first and has tag n + 1, which no content uses: three tabs give
            // the tags 4, 0, 1, 2.
            out.tabItems.insert(out.tabItems.begin(), CommunityHubTabItem{n + 1, -1, icon});
        }
    }

    void Button() {
        if (in.tabContents == 0 || !out.collapsible) return;
        // In Small the bar's extra item does the same job, so the button appears only when the hub
        // is collapsed and the bar is hidden with it.
        if (small && (!out.collapsed || WhileCollapsed())) return;
        out.buttonShown = true;
        // The button hangs on the panel's edge toward the game and so follows it: a collapsed
        // landscape panel starts at 1.0, which puts the button at the right screen edge.
        out.buttonAnchor = horizontal ? glm::vec2(ctx.tabsAnchorMin.x, ctx.tabsAnchorMax.y)
                                      : glm::vec2(ctx.tabsAnchorMax.x, ctx.tabsAnchorMin.y);
        out.buttonPosition = {0.0f, -ctx.headersHeight};
        ctx.expandCollapseButtonWidth = in.buttonWidth;
    }
};

}  // namespace

CommunityHubLayoutResult ComputeCommunityHubLayout(const CommunityHubLayoutInput& in, const CommunityHubSkin& skin) {
    CommunityHubLayoutResult out;
    out.collapsible = IsCollapsible(in.displayMode, in.aspect);
    // A request to collapse is ignored where the panel is fixed, so the steps can rely on
    // collapsed implying collapsible.
    out.collapsed = in.collapsed && out.collapsible;
    out.context.tabsAnchorMin = in.safeMin;
    out.context.tabsAnchorMax = in.safeMax;
    // A disabled layout gets no headers, tabs or button, only the tab anchors set above.
    if (!in.enabled) return out;

    const bool barHorizontal = TabBarIsHorizontal(in.displayMode, in.orientation);
    Pass pass{in,
              skin,
              out,
              out.context,
              in.displayMode == DisplayMode::Small,
              in.orientation != Orientation::Vertical,
              barHorizontal,
              barHorizontal ? in.horizontalBarThickness : in.verticalBarThickness};
    pass.GameArea();
    if (pass.horizontal) {
        pass.Headers();
        pass.TabPanel();
        pass.Button();
    } else {
        pass.TabPanel();
        pass.Button();
        pass.Headers();
    }
    return out;
}

}  // namespace VelmoraNet::UserInterface
