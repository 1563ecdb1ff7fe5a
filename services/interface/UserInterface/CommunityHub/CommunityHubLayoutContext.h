#pragma once
// Where the community hub puts its parts, as a pure function of what the layout component reads
// each time it lays out again: display mode, orientation, aspect, safe area, container size, the
// tab bar's thickness, the contents and the collapsed state. The component applies the result to
// the scene objects; keeping the arithmetic here lets one table of cases check it.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "services/foundation/Foundation/Preferences.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubSkin.h"

namespace VelmoraNet::UserInterface {

struct CommunityHubLayoutContext {
    glm::vec2 gameContentSafeAreaAnchorMin{0.0f, 0.0f};
    glm::vec2 gameContentSafeAreaAnchorMax{1.0f, 1.0f};
    float headersStartY = 0.0f;  ///< where the first header starts (at most 0)
    float headersHeight = 0.0f;  ///< height the headers take from the top anchor
    float expandCollapseButtonWidth = 0.0f;
    glm::vec2 tabsAnchorMin{0.0f, 0.0f};
    glm::vec2 tabsAnchorMax{1.0f, 1.0f};
    glm::vec2 tabsOffsetMin{0.0f, 0.0f};
    glm::vec2 tabsOffsetMax{0.0f, 0.0f};
};

namespace HubLayoutRules {

using DisplayMode = Foundation::Preferences::DisplayMode;
using Orientation = Foundation::Preferences::Orientation;

inline constexpr float kEpsilon = 0.01f;
inline constexpr float kRegularAspectRatioLimitHorizontal = 16.0f / 11.0f;
inline constexpr float kRegularAspectRatioLimitVertical = 11.0f / 16.0f;
inline constexpr float kCompactAspectRatioLimitHorizontal = 4.0f / 3.0f;
inline constexpr float kCompactAspectRatioLimitVertical = 3.0f / 4.0f;
/// Share of the safe width (landscape) or height (portrait) left to the game beside an open panel.
inline constexpr float kGameShare = 0.75f;

/// Always in Small; in Regular and Big only strictly between the two regular limits.
bool IsCollapsible(DisplayMode mode, float aspect);
/// The aspect the game keeps once a Small tab bar takes its thickness off the container.
float CompactEffectiveAspect(Orientation orientation, float aspect, float thickness, glm::vec2 container);
/// Small only: the tab bar stays shown while the panel is collapsed.
bool DisplayTabBarWhileCollapsed(DisplayMode mode, Orientation orientation, float aspect, float thickness,
                                 glm::vec2 container);
/// Whether an aspect change from `before` to `after` (more than the tolerance) changes the layout.
bool AspectChangeMatters(DisplayMode mode, Orientation orientation, float before, float after, float thickness,
                         glm::vec2 container, bool hasContext);
/// The tab bar runs horizontally: a top bar in Small portrait and in Regular/Big landscape.
bool TabBarIsHorizontal(DisplayMode mode, Orientation orientation);

}  // namespace HubLayoutRules

struct CommunityHubLayoutInput {
    HubLayoutRules::DisplayMode displayMode = HubLayoutRules::DisplayMode::Regular;
    HubLayoutRules::Orientation orientation = HubLayoutRules::Orientation::Horizontal;
    float aspect = 16.0f / 9.0f;
    glm::vec2 safeMin{0.0f, 0.0f};
    glm::vec2 safeMax{1.0f, 1.0f};
    glm::vec2 containerSize{1280.0f, 720.0f};
    float horizontalBarThickness = 0.0f;  ///< the horizontal background's height
    float verticalBarThickness = 0.0f;    ///< the vertical background's width
    int tabContents = 0;
    std::vector<float> headerHeights;  ///< each header's height times its vertical scale, in order
    float buttonWidth = 0.0f;
    bool collapsed = false;
    bool enabled = true;  ///< a disabled layout places nothing and leaves the game the whole screen
};

/// One item of the tab bar: a content's tab, or (Small only) the extra item that toggles the panel.
struct CommunityHubTabItem {
    int tag = 0;
    int contentIndex = -1;  ///< -1 for the extra item
    std::string extraIcon;  ///< the extra item's sprite
};

struct CommunityHubLayoutResult {
    CommunityHubLayoutContext context;
    bool collapsible = false;
    bool collapsed = false;  ///< the input's state, forced open when not collapsible

    bool tabBarShown = false;
    bool tabBarHorizontal = true;
    glm::vec2 tabBarAnchorMin{0.0f}, tabBarAnchorMax{0.0f}, tabBarOffsetMin{0.0f}, tabBarOffsetMax{0.0f};
    std::vector<CommunityHubTabItem> tabItems;

    bool buttonShown = false;
    glm::vec2 buttonAnchor{0.0f};    ///< both anchors; the pivot is (1, 1)
    glm::vec2 buttonPosition{0.0f};  ///< anchored position

    struct Header {
        glm::vec2 anchor{0.0f};
        glm::vec2 position{0.0f};
    };
    std::vector<Header> headers;
};

/// The skin's four extra-item icons are read from it; the rest of the skin does not matter here.
CommunityHubLayoutResult ComputeCommunityHubLayout(const CommunityHubLayoutInput& in, const CommunityHubSkin& skin);

}  // namespace VelmoraNet::UserInterface
