/*
 * Builds the alert dialog from the skin's template, or takes over the one still open, and runs the
 * clicked button's action after the fade-out. InstantiateAlertController passes the found or new
 * controller through SetUp, which empties it; callers then add buttons with AddAction, so actions
 * added before a set-up are lost. A click leads to Dismiss, whose closing callback marks the
 * dialog closed, destroys it and runs the action. The dismissing_ and closed_ flags tell an open
 * dialog from one that is fading or gone.
 */
#include "services/interface/UserInterface/Alerts/AlertController.h"

#include <stdexcept>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/Alerts/AlertControllerButton.h"
#include "services/interface/UserInterface/ElementTools.h"
#include "services/interface/UserInterface/InterfaceSkin.h"
#include "services/interface/UserInterface/ResponsivePopUp.h"

namespace VelmoraNet::UserInterface {

using Foundation::VelmLogger;

void AlertController::UI::Describe(engine::assets::TypeBuilder<UI>& t) {
    t.Field("header", &UI::header)
        .Field("titleLabel", &UI::titleLabel)
        .Field("content", &UI::content)
        .Field("messageLabel", &UI::messageLabel)
        .Field("buttons", &UI::buttons);
}

void AlertController::Describe(engine::assets::TypeBuilder<AlertController>& t) {
    t.Field("_ui", &AlertController::_ui);
}

namespace {

/// The dialog that is shown: any but one that has closed and waits for the end of the frame to go
/// (an action that opens the next alert must not set up the one going away).
AlertController* ShownAlert() {
    for (AlertController* a : engine::FindObjectsOfType<AlertController>())
        if (!a->isClosed()) return a;
    return nullptr;
}

}  // namespace

// Both paths end in SetUp, so a reused dialog comes back as bare as a new one. The result is also
// null when the template's object carries no controller, so callers check it before AddAction.
AlertController* AlertController::InstantiateAlertController(const std::optional<std::string>& title,
                                                             const std::optional<std::string>& message) {
    AlertController* alert = ShownAlert();
    if (alert) {
        VelmLogger::Warning(_kModuleName,
                            std::string_view("Try to InstantiateAlertController twice, previous alert will be lost"));
    } else {
        InterfaceSkin* skin = InterfaceSkin::Current();
        engine::assets::Template* file = skin ? skin->alertControllerPrefab.Get() : nullptr;
        if (!file) {
            VelmLogger::Error(_kModuleName, std::string_view("The interface skin has no alert template"));
            return nullptr;
        }
        engine::GameObject* go = engine::Instantiate(*file);
        alert = go ? go->GetComponent<AlertController>() : nullptr;
        if (!alert) {
            VelmLogger::Error(_kModuleName, std::string_view("The alert template has no AlertController"));
            // Without a controller, ShownAlert could never find this copy to dismiss it, so it is
            // destroyed here.
            if (go) engine::Destroy(go);
            return nullptr;
        }
        engine::DontDestroyOnLoad(go);
    }
    alert->SetUp(title, message);
    return alert;
}

void AlertController::DismissAlertController() {
    // One already fading out keeps its own dismissal (and the action of the button clicked).
    if (AlertController* alert = ShownAlert(); alert && !alert->isDismissing()) alert->Dismiss();
}

void AlertController::Awake() {
    // A copy of a live dialog has none of its original's buttons set up (listeners stay with them).
    _actions.clear();
    listeners_.clear();
    dismissing_ = closed_ = false;
    _responsivePopUp = GetComponent<ResponsivePopUp>();
    if (!_responsivePopUp) VelmLogger::Error(_kModuleName, std::string_view("Missing ResponsivePopUp behavior"));
}

// An empty string counts as absent: its container is hidden and the label keeps its former text.
// With the title "Error" and no message, the log reads "Error - " and only the header is shown.
void AlertController::SetUp(const std::optional<std::string>& title, const std::optional<std::string>& message) {
    VelmLogger::Info(_kModuleName, title.value_or("") + " - " + message.value_or(""));
    const bool hasTitle = title && !title->empty();
    SetShown(_ui.header.get(), hasTitle);
    if (hasTitle)
        if (engine::ui::UILabel* l = _ui.titleLabel.get()) l->setText(*title);
    const bool hasMessage = message && !message->empty();
    SetShown(_ui.content.get(), hasMessage);
    if (hasMessage)
        if (engine::ui::UILabel* l = _ui.messageLabel.get()) l->setText(*message);
    // The first alert's buttons must neither run its actions nor stay switched off; a fade-out it
    // started is replaced by a fade in, whose end runs nothing.
    ReleaseButtons();
    if (dismissing_) {
        dismissing_ = false;
        if (ResponsivePopUp* popup = _responsivePopUp.get()) popup->FadeIn();
    }
    _actions.clear();
    for (const auto& b : _ui.buttons) SetShown(b.get(), false);
}

void AlertController::ReleaseButtons() {
    for (Listener& l : listeners_)
        if (engine::ui::UIButton* b = l.button.get()) {
            // Removal by token takes off just the listener that AddAction added.
            b->onClick.Remove(l.token);
            b->setIsEnabled(true);
        }
    listeners_.clear();
}

void AlertController::AddAction(const std::string& title, ButtonStyle style, std::function<void()> action) {
    if (_actions.size() >= kMaxActions)
        throw std::out_of_range("An alert holds at most two actions");
    _actions.push_back({title, style, action});
    // The action's place in the list picks the button: the first takes _ui.buttons[0], the second
    // _ui.buttons[1]. If the template has one button, the second action still sits in _actions and
    // counts towards the limit, but no button runs it and the warning names button 2.
    const std::size_t index = _actions.size() - 1;
    engine::ui::UIButton* button = index < _ui.buttons.size() ? _ui.buttons[index].get() : nullptr;
    if (!button) {
        VelmLogger::Warning(_kModuleName, "The alert template has no button " + std::to_string(index + 1));
        return;
    }
    SetShown(button, true);
    if (engine::ui::UILabel* label = button->GetComponentInChildren<engine::ui::UILabel>()) label->setText(title);
    // The listener holds Refs and tests them at the click, as either object may be gone by then.
    // The pressed button is switched off first, which stops a second click on it during the fade;
    // ReleaseButtons switches it on again if the dialog is reused.
    engine::Ref<engine::ui::UIButton> pressed = button;
    engine::Ref<AlertController> self = this;
    const auto token = button->onClick.Add([pressed, self, action] {
        if (engine::ui::UIButton* b = pressed.get()) b->setIsEnabled(false);
        if (AlertController* a = self.get()) a->Dismiss(action);
    });
    listeners_.push_back({button, token});
    if (auto* look = button->GetComponent<AlertControllerButton>()) look->SetStyle(style);
}

// The action travels inside finish to the end of the fade-out. Without a ResponsivePopUp, finish
// runs at once, so the action has already run when Dismiss returns.
void AlertController::Dismiss(std::function<void()> action) {
    VelmLogger::Info(_kModuleName, std::string_view("Dismiss"));
    dismissing_ = true;
    engine::Ref<AlertController> self = this;
    auto finish = [self, action] {
        // If the controller has gone by now, only the action runs. Otherwise closed_ is set before
        // the action, so that an alert opened by it gets a new dialog.
        if (AlertController* a = self.get()) {
            a->closed_ = true;
            engine::Destroy(a->gameObject());
        }
        if (action) action();
    };
    if (ResponsivePopUp* popup = _responsivePopUp.get()) {
        popup->FadeOut(std::move(finish));
    } else {
        finish();
    }
}

}  // namespace VelmoraNet::UserInterface
