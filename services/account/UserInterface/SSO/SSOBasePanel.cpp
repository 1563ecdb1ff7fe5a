/*
 * Switches a panel between shown and hidden, and between waiting and ready. The waiting flag ties
 * the button methods together: it is set first, then the buttons are changed, and UpdateButtons
 * has the last word once waiting ends.
 */
#include "services/account/UserInterface/SSO/SSOBasePanel.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Utils/Components.h"

namespace VelmoraNet::UserInterface::SSO {

void SSOBasePanel::Describe(engine::assets::TypeBuilder<SSOBasePanel>& t) {
    t.Field("_buttons", &SSOBasePanel::_buttons).Field("_topPanel", &SSOBasePanel::_topPanel);
}

void SSOBasePanel::Show() {
    // Ends a wait left over from an earlier showing before the panel appears. UpdateButtons
    // therefore runs before this call activates the object.
    SwitchWaitingPanelMode(false);
    gameObject()->SetActive(true);
    if (engine::GameObject* top = _topPanel.get()) top->SetActive(true);
}

void SSOBasePanel::Hide() {
    gameObject()->SetActive(false);
    if (engine::GameObject* top = _topPanel.get()) top->SetActive(false);
}

bool SSOBasePanel::IsShown() const {
    return gameObject()->activeSelf();
}

void SSOBasePanel::SwitchWaitingPanelMode(bool isWaiting, int waitingButtonIndex) {
    if (isWaiting && waitingButtonIndex == -1)
        Foundation::VelmLogger::Warning(
            _kModuleName, "In " + gameObject()->name() + " you may want to specify a \"waitingButtonIndex\"");
    // Must precede UpdateButtons, since SetButtonEnabled reads it and would keep buttons disabled.
    waiting_ = isWaiting;
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        engine::ui::UIButton* button = _buttons[i].get();
        if (!button) continue;
        // With index 1 of three buttons, all three are disabled and only the second spins. Ending
        // the wait stops each spinner, whatever index is passed.
        if (auto* indicator = button->GetComponent<Utils::ActivityIndicatorButton>())
            indicator->SetWaiting(isWaiting && static_cast<int>(i) == waitingButtonIndex);
        button->setIsEnabled(!isWaiting);
    }
    if (!isWaiting) UpdateButtons();
}

engine::ui::UIButton* SSOBasePanel::Button(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return nullptr;
    return _buttons[static_cast<std::size_t>(index)].get();
}

void SSOBasePanel::SetButtonEnabled(int index, bool enabled) {
    // An enable request made while waiting is not remembered.
    if (engine::ui::UIButton* button = Button(index)) button->setIsEnabled(enabled && !waiting_);
}

}  // namespace VelmoraNet::UserInterface::SSO
