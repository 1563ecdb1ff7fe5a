#pragma once
// CommunityHubSkin: the templates and icons of the community hub's interface, a data asset set up
// with the services root ({"type": "CommunityHubSkin", "tabPrefabs": {"generic": "..."}, ...}).
// Without one, the launcher takes a copy of the built-in "CommunityHubDefaultSkin". Sprites are
// names in the interface sheet. Main thread.

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "services/foundation/Foundation/Preferences.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace VelmoraNet::UserInterface {

class CommunityHubSkin final : public engine::assets::DataAsset {
public:
    static constexpr const char* kDefaultSkinPath = "CommunityHubDefaultSkin";
    using TemplateRef = engine::assets::ResourceRef<engine::assets::Template>;

    /// One template per display mode, with a generic fallback.
    struct PerDisplayModeGameObject {
        TemplateRef generic, small, regular, big;
        static void Describe(engine::assets::TypeBuilder<PerDisplayModeGameObject>& t);
        /// The mode's own template, or `generic` when that one is empty (always for Unknown).
        const TemplateRef& For(Foundation::Preferences::DisplayMode mode) const;
    };
    struct TabIcons {
        std::string spriteOff, spriteOn;
        static void Describe(engine::assets::TypeBuilder<TabIcons>& t);
    };

    static void Describe(engine::assets::TypeBuilder<CommunityHubSkin>& t);

    PerDisplayModeGameObject expandCollapseButtonPrefabs;
    std::string collapseButtonInHorizontalTabBarIcon;
    std::string expandButtonInHorizontalTabBarIcon;
    std::string collapseButtonInVerticalTabBarIcon;
    std::string expandButtonInVerticalTabBarIcon;
    PerDisplayModeGameObject tabBarPrefabs;
    PerDisplayModeGameObject tabPrefabs;
    PerDisplayModeGameObject loginBannerContentPrefabs;
    PerDisplayModeGameObject userAccountContentPrefabs;
    TabIcons userAccountContentIcons;
    PerDisplayModeGameObject consoleContentPrefabs;
    TabIcons consoleContentIcons;
};

}  // namespace VelmoraNet::UserInterface
