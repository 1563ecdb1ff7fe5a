#pragma once
// How a pop-up opened from a board node looks (PopupStyle) and where it opens (PopupPlacement):
// small values handed from the message and spawn actions to the pop-ups and drawers.

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/Enums.h"
#include "engine/render/Sprite.h"

namespace Qor::Common {

struct PopupStyle {
    /// The sprite shown with the pop-up; may be null.
    engine::SpritePtr NodeSprite;
    /// An extra sprite name; none unless given.
    std::optional<std::string> SpriteExtraName;

    PopupStyle() = default;
    explicit PopupStyle(engine::SpritePtr nodeSprite) : NodeSprite(std::move(nodeSprite)) {}
    PopupStyle(engine::SpritePtr nodeSprite, std::optional<std::string> spriteExtraName)
        : NodeSprite(std::move(nodeSprite)), SpriteExtraName(std::move(spriteExtraName)) {}
};

struct PopupPlacement {
    /// Numeric values kept for saves and scenes.
    enum class PopupCenterOn { Porthole = 0, Center = 1, OutsideIcon = 2 };

    bool UseWorldPosition = false;
    PopupCenterOn Pivot = PopupCenterOn::Center;
    glm::vec3 WorldPosition{0.0f};

    PopupPlacement() = default;
    PopupPlacement(bool useWorldPosition, PopupCenterOn pivot, glm::vec3 worldPosition)
        : UseWorldPosition(useWorldPosition), Pivot(pivot), WorldPosition(worldPosition) {}
};

inline constexpr engine::assets::EnumEntry<PopupPlacement::PopupCenterOn> kPopupCenterOnNames[] = {
    {"Porthole", PopupPlacement::PopupCenterOn::Porthole},
    {"Center", PopupPlacement::PopupCenterOn::Center},
    {"OutsideIcon", PopupPlacement::PopupCenterOn::OutsideIcon}};
constexpr engine::assets::EnumTable<PopupPlacement::PopupCenterOn> DescribeEnum(PopupPlacement::PopupCenterOn) {
    return {"PopupCenterOn", kPopupCenterOnNames};
}

}  // namespace Qor::Common
