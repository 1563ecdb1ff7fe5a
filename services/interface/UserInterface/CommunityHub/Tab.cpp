/*
 * Keeps a tab's on state in step with its icon and toggle, in whichever outlet fits the bar's
 * orientation. A toggle's change passes through ToggleChanged to OnToggleValueChanged, which
 * stores the value, refreshes the look and raises OnTabSelected when turned on. SetIsOn takes the
 * same path without the event, so code can set the state without reporting a selection.
 */
#include "services/interface/UserInterface/CommunityHub/Tab.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"

namespace VelmoraNet::UserInterface {

void Tab::TabOutlet::Describe(engine::assets::TypeBuilder<TabOutlet>& t) {
    t.Field("root", &TabOutlet::root).Field("icon", &TabOutlet::icon).Field("toggle", &TabOutlet::toggle);
}

void Tab::Describe(engine::assets::TypeBuilder<Tab>& t) {
    t.Field("_vertical", &Tab::_vertical).Field("_horizontal", &Tab::_horizontal);
}

void Tab::Awake() {
    // Both toggles are connected once here, because Setup may later switch the orientation.
    for (TabOutlet* outlet : {&_vertical, &_horizontal})
        if (engine::ui::UIToggle* toggle = outlet->toggle.get()) toggle->onChange.Add(this, &Tab::ToggleChanged);
}

void Tab::ToggleChanged() {
    // The event carries no argument, so the value is read from the toggle that is current during
    // the notification.
    if (engine::ui::UIToggle* toggle = engine::ui::UIToggle::current()) OnToggleValueChanged(toggle->value());
}

void Tab::Setup(std::optional<CommunityHubSkin::TabIcons> icons, int toggleGroup, bool isHorizontal) {
    _icons = std::move(icons);
    _isHorizontal = isHorizontal;
    // Hides both roots first, so the outlet of an earlier orientation does not stay visible.
    for (TabOutlet* outlet : {&_vertical, &_horizontal})
        if (outlet->root) outlet->root->gameObject()->SetActive(false);
    const TabOutlet& active = Active();
    if (active.root) {
        active.root->gameObject()->SetActive(true);
        if (auto* own = GetComponent<engine::ui::UIRect>()) own->SetSize(active.root->size());
    }
    if (active.toggle) active.toggle->group = toggleGroup;
    // The on state survives Setup and is applied here to the newly active outlet.
    Refresh();
}

void Tab::SetIsOn(bool isOn) {
    _isOn = isOn;
    Refresh();
}

void Tab::OnToggleValueChanged(bool value) {
    _isOn = value;
    Refresh();
    // Raised after the refresh, so listeners already see the tab as on.
    if (value) OnTabSelected.Invoke(this);
}

void Tab::Refresh() {
    const TabOutlet& active = Active();
    if (engine::ui::UISprite* icon = active.icon.get()) {
        const std::string* sprite = _icons ? &(_isOn ? _icons->spriteOn : _icons->spriteOff) : nullptr;
        // With no icons, or an empty name for this state, the icon is disabled rather than left
        // showing the previous sprite.
        icon->setEnabled(sprite && !sprite->empty());
        if (sprite) icon->setSpriteName(*sprite);
    }
    if (engine::ui::UIToggle* toggle = active.toggle.get()) toggle->SetWithoutNotify(_isOn);
}

}  // namespace VelmoraNet::UserInterface
