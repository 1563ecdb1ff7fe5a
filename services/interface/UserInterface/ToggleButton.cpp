/*
 * Publishes the toggle's layers, state and click handler to templates, and sends each state change
 * through SetIsOn, which has Refresh bring both layers in line.
 */
#include "services/interface/UserInterface/ToggleButton.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"

namespace VelmoraNet::UserInterface {

void ToggleButton::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("onLayer", &UI::onLayer).Field("offLayer", &UI::offLayer);
}

void ToggleButton::Describe(engine::assets::TypeBuilder<ToggleButton>& t) {
    t.Field("_ui", &ToggleButton::_ui)
        .Field("_isOn", &ToggleButton::_isOn)
        .Method("OnButtonClicked", &ToggleButton::OnButtonClicked);
}

void ToggleButton::SetIsOn(bool on) {
    // Refresh reads _isOn, so the new value has to be stored first.
    _isOn = on;
    Refresh();
}

void ToggleButton::Refresh() {
    if (engine::GameObject* on = _ui.onLayer.get()) on->SetActive(_isOn);
    if (engine::GameObject* off = _ui.offLayer.get()) off->SetActive(!_isOn);
}

}  // namespace VelmoraNet::UserInterface
