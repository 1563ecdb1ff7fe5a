/*
 * Ties the skin's members to the keys of its asset data and picks the template that fits a display
 * mode. The Describe functions only list key and member pairs, and the two nested structs have
 * their own, so their types can be described as fields of the skin. For works on the filled-in
 * members: it prefers the mode's own template and falls back on the shared one.
 */
#include "services/interface/UserInterface/CommunityHub/CommunityHubSkin.h"

#include "engine/assets/Registry.h"

namespace VelmoraNet::UserInterface {

void CommunityHubSkin::PerDisplayModeGameObject::Describe(
    engine::assets::TypeBuilder<PerDisplayModeGameObject>& t) {
    t.Field("generic", &PerDisplayModeGameObject::generic)
        .Field("small", &PerDisplayModeGameObject::small)
        .Field("regular", &PerDisplayModeGameObject::regular)
        .Field("big", &PerDisplayModeGameObject::big);
}

// Returns a reference into this struct, so it must not outlive the skin that holds it.
const CommunityHubSkin::TemplateRef& CommunityHubSkin::PerDisplayModeGameObject::For(
    Foundation::Preferences::DisplayMode mode) const {
    using Mode = Foundation::Preferences::DisplayMode;
    // Stays null for a mode without a case below, which leads to the generic template.
    const TemplateRef* own = nullptr;
    switch (mode) {
        case Mode::Big:
            own = &big;
            break;
        case Mode::Regular:
            own = &regular;
            break;
        case Mode::Small:
            own = &small;
            break;
        default:
            break;
    }
    // The null test has to come before HasPath. With only generic and small set, Small gives small
    // while Regular and Big give generic; generic is returned even when it has no path itself.
    return own && own->HasPath() ? *own : generic;
}

void CommunityHubSkin::TabIcons::Describe(engine::assets::TypeBuilder<TabIcons>& t) {
    t.Field("spriteOff", &TabIcons::spriteOff).Field("spriteOn", &TabIcons::spriteOn);
}

// A key changed here no longer matches assets written with the old one.
void CommunityHubSkin::Describe(engine::assets::TypeBuilder<CommunityHubSkin>& t) {
    t.Field("expandCollapseButtonPrefabs", &CommunityHubSkin::expandCollapseButtonPrefabs)
        .Field("collapseButtonInHorizontalTabBarIcon",
               &CommunityHubSkin::collapseButtonInHorizontalTabBarIcon)
        .Field("expandButtonInHorizontalTabBarIcon", &CommunityHubSkin::expandButtonInHorizontalTabBarIcon)
        .Field("collapseButtonInVerticalTabBarIcon", &CommunityHubSkin::collapseButtonInVerticalTabBarIcon)
        .Field("expandButtonInVerticalTabBarIcon", &CommunityHubSkin::expandButtonInVerticalTabBarIcon)
        .Field("tabBarPrefabs", &CommunityHubSkin::tabBarPrefabs)
        .Field("tabPrefabs", &CommunityHubSkin::tabPrefabs)
        .Field("loginBannerContentPrefabs", &CommunityHubSkin::loginBannerContentPrefabs)
        .Field("userAccountContentPrefabs", &CommunityHubSkin::userAccountContentPrefabs)
        .Field("userAccountContentIcons", &CommunityHubSkin::userAccountContentIcons)
        .Field("consoleContentPrefabs", &CommunityHubSkin::consoleContentPrefabs)
        .Field("consoleContentIcons", &CommunityHubSkin::consoleContentIcons);
}

}  // namespace VelmoraNet::UserInterface
