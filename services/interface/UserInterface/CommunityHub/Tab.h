#pragma once
// One tab of the hub's tab bar: two outlets (the looks in a horizontal and a vertical bar), of
// which only the bar's orientation is active, each with an icon and a toggle in the bar's group.
// Main thread.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubSkin.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIRect;
class UISprite;
class UIToggle;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class Tab final : public engine::Behaviour {
public:
    struct TabOutlet {
        engine::Ref<engine::ui::UIRect> root;
        engine::Ref<engine::ui::UISprite> icon;
        engine::Ref<engine::ui::UIToggle> toggle;
        static void Describe(engine::assets::TypeBuilder<TabOutlet>& t);
    };
    static void Describe(engine::assets::TypeBuilder<Tab>& t);

    TabOutlet _vertical;
    TabOutlet _horizontal;
    engine::Event<Tab*> OnTabSelected;

    /// Keeps the icons (none: no icon), shows the outlet of the orientation, sizes the tab to it and
    /// puts its toggle in the group.
    void Setup(std::optional<CommunityHubSkin::TabIcons> icons, int toggleGroup, bool isHorizontal);
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    /// Both outlets' toggles report here; turning on raises OnTabSelected.
    void OnToggleValueChanged(bool value);

protected:
    void Awake() override;

private:
    const TabOutlet& Active() const { return _isHorizontal ? _horizontal : _vertical; }
    /// Sets the toggle without notifying: a refresh is not a choice of the user.
    void Refresh();
    void ToggleChanged();

    std::optional<CommunityHubSkin::TabIcons> _icons;
    bool _isOn = false;
    bool _isHorizontal = true;
};

}  // namespace VelmoraNet::UserInterface
