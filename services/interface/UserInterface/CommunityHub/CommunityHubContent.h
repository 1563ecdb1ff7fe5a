#pragma once
// The base of every panel that the community hub shows (login banner, user account, debug console).
// The hub starts a content when it is added and stops it when it is removed; the hub's layout loads,
// places and disposes its displayed part. Main thread.

#include <string>

#include "engine/core/Ref.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubSkin.h"

namespace engine {
class GameObject;
namespace ui {
class UIRect;
}
}  // namespace engine

namespace VelmoraNet::UserInterface {

class CommunityHubContent {
public:
    /// Where the layout puts the content.
    enum class Layout { Header = 0, Tab = 1 };
    /// Whether a tab content stays shown while another tab is selected.
    enum class ActivityType { Active = 0, Inactive = 1 };

    virtual ~CommunityHubContent() = default;

    virtual Layout DisplayedLayout() const = 0;
    virtual ActivityType BackgroundActivity() const { return ActivityType::Inactive; }
    virtual void Start() {}
    virtual void Stop() {}
    virtual void LoadDisplayedContent(Foundation::Preferences::DisplayMode /*displayMode*/) {}
    virtual void DisposeDisplayedContent() {}
    /// How the hub's warnings name the content.
    virtual std::string ToString() const { return "CommunityHubContent"; }

    /// The screen rectangle of the displayed part; null without one.
    engine::ui::UIRect* DisplayedContent() const;

    const CommunityHubSkin::TabIcons& TabIcons() const { return _tabIcons; }
    void SetTabIcons(CommunityHubSkin::TabIcons icons) { _tabIcons = std::move(icons); }

protected:
    using Templates = CommunityHubSkin::PerDisplayModeGameObject CommunityHubSkin::*;
    /// Makes the displayed part from the services root's hub skin (`templates` for the mode) and
    /// keeps it as `root`; null when there is no skin or template.
    engine::GameObject* InstantiateDisplayedPart(Templates templates, Foundation::Preferences::DisplayMode mode);
    /// Destroys the displayed part, if any, and forgets it.
    void DestroyDisplayedPart();

    engine::Ref<engine::GameObject> root;  ///< made by the subclass when it loads its displayed part

private:
    CommunityHubSkin::TabIcons _tabIcons;
};

}  // namespace VelmoraNet::UserInterface
