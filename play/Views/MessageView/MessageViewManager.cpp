/*
 * Stands between the game and one message popup, which static calls reach through a single
 * instance. The Show methods share PrepareShow, which clears the old message and its callbacks
 * before the new ones are handed over. _isHiding is raised while a hide with a tween runs, and a
 * plain Hide does nothing in that time. Without an instance or a popup a show is dropped and its
 * callbacks are not called.
 */
#include "play/Views/MessageView/MessageViewManager.h"

#include "engine/core/GameObject.h"
#include "framework/Tools/DebugBehaviour.h"
#include "session/Models/LocalizationPacket.h"

// Reads activeInHierarchy, so a popup under an inactive parent counts as not visible.
bool MessageViewManager::IsVisible() {
    MessageViewManager* m = s_instance.get();
    Vor_MessagePopup* popup = m ? m->_messagePopup.get() : nullptr;
    return popup && popup->gameObject()->activeInHierarchy();
}

void MessageViewManager::Hide() {
    MessageViewManager* m = s_instance.get();
    // A hide already under way has cleared the callbacks itself, so there is nothing left to do.
    if (!m || m->_isHiding) return;
    if (Vor_MessagePopup* popup = m->_messagePopup.get()) {
        popup->Hide(false, true);
        popup->ClearCallbacks();
    }
}

// When a hide is already running, finishedCallback is called at once, not when that hide ends.
// With no instance it is not called at all.
void MessageViewManager::Hide(bool tween, std::function<void()> finishedCallback) {
    MessageViewManager* m = s_instance.get();
    if (!m) return;
    if (m->_isHiding) {
        if (finishedCallback) finishedCallback();
        return;
    }
    // Raised before the popup is touched, so a Hide made from within that call meets the guard
    // instead of starting over.
    m->_isHiding = true;
    if (Vor_MessagePopup* popup = m->_messagePopup.get()) {
        popup->Hide(tween, true);
        popup->ClearCallbacks();
    }
    if (!tween) {
        // Lowered before the callback, since a callback that hides or replaces a message would
        // otherwise find Hide blocked.
        m->_isHiding = false;
        if (finishedCallback) finishedCallback();
        return;
    }
    m->StartCoroutine(m->CoroutineHide(std::move(finishedCallback)));
}

// Takes the callback by value, so that the coroutine owns it across the wait; a reference could
// dangle by then. The length is the fixed kHideSeconds and is not asked of the popup, so a longer
// tween needs a longer constant.
engine::Routine MessageViewManager::CoroutineHide(std::function<void()> finishedCallback) {
    co_await engine::WaitForSeconds{kHideSeconds};
    _isHiding = false;
    if (finishedCallback) finishedCallback();
}

// Returns the popup ready for a new message, or null when there is no manager or popup, on which
// callers do nothing.
Vor_MessagePopup* MessageViewManager::PrepareShow(const LocalizationPacket& message) {
    MessageViewManager* m = s_instance.get();
    Vor_MessagePopup* popup = m ? m->_messagePopup.get() : nullptr;
    if (!popup) return nullptr;
    // No warning during a running hide: the popup can still be active then, but its message has
    // already been closed.
    if (!m->_isHiding && popup->gameObject()->activeInHierarchy())
        DebugBehaviour::LogWarning("The message \"" + popup->ShownKey() + "\" was replaced by \"" +
                                   message.KeyOrEmpty() + "\" before it was answered; its owner is not told");
    Hide();
    return popup;
}

void MessageViewManager::ShowNormal(const LocalizationPacket& message, const PopupStyle& style,
                                    const PopupPlacement& placement, Vor_MessagePopup::ProgressDelegate progressCallback) {
    if (Vor_MessagePopup* popup = PrepareShow(message))
        popup->ShowNormalMessage(message, style, placement, std::move(progressCallback));
}

void MessageViewManager::ShowConfirmCancel(const LocalizationPacket& message,
                                           const ConfirmCancelLocalization& popupLocalization, const PopupStyle& style,
                                           const PopupPlacement& placement,
                                           Vor_MessagePopup::DecisionDelegate decisionCallback) {
    if (Vor_MessagePopup* popup = PrepareShow(message))
        popup->ShowConfirmCancelMessage(message, popupLocalization, style, placement, std::move(decisionCallback));
}

void MessageViewManager::ShowMultipleChoiceMessage(const LocalizationPacket& message, const PopupStyle& style,
                                                   const PopupPlacement& placement, Vor_MessagePopup::Choices choices,
                                                   const MessageChoiceItem* cancelChoice,
                                                   Vor_MessagePopup::ChoiceSelectedDelegate choiceCallback) {
    // Choices and the callback are moved on to the popup, while cancelChoice goes through as a
    // bare pointer and is not copied here.
    if (Vor_MessagePopup* popup = PrepareShow(message))
        popup->ShowMultipleChoiceMessage(message, style, placement, std::move(choices), cancelChoice,
                                         std::move(choiceCallback));
}

void MessageViewManager::ShowChallengeMessage(const LocalizationPacket& message, const PopupStyle& style,
                                              const PopupPlacement& placement,
                                              Vor_MessagePopup::ChallengeResultDelegate resultCallback,
                                              Vor_MessagePopup::ChallengeValueChangedDelegate valueChangedCallback) {
    // Both callbacks are handed over together, after PrepareShow, because its Hide would clear
    // callbacks that were set earlier.
    if (Vor_MessagePopup* popup = PrepareShow(message))
        popup->ShowChallengeMessage(message, style, placement, std::move(resultCallback), std::move(valueChangedCallback));
}
