/*
 * Turns raw trigger clicks into throttled button events and passes the menu button's clicks on to
 * the whole scene. A click runs from the trigger's onClick through OnButtonClicked to Clicked,
 * where GameViewManager listens and raises GameMenuClicked. Registering clears or removes first,
 * so repeating it doesn't double the events.
 */
#include "framework/GameView/GameViewButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Common {
namespace {
constexpr float kFadeSeconds = 0.5f;
constexpr float kVisibleAlpha = 0.2f;
}  // namespace

// Also reached from SetLocalization, which may come before Awake; running it again just finds the
// same components.
void GameViewButton::Initialize() {
    _eventTrigger = GetComponent<engine::ui::UIEventTrigger>();
    if (!_eventTrigger) _eventTrigger = gameObject()->AddComponent<engine::ui::UIEventTrigger>();  // required
    const auto labels = gameObject()->GetComponentsInChildren<LocalizedTextWidget>(true);
    _localizedButtonText = labels.empty() ? nullptr : labels.front();
    _initialized = true;
}

void GameViewButton::Register() {
    Unregister();
    if (engine::ui::UIEventTrigger* trigger = _eventTrigger.get()) trigger->onClick.Add(this, &GameViewButton::OnButtonClicked);
}

void GameViewButton::Unregister() {
    if (engine::ui::UIEventTrigger* trigger = _eventTrigger.get()) trigger->onClick.Clear();
}

void GameViewButton::OnButtonClicked() {
    // Leaves before the time stamp, so a click nobody hears doesn't use up the delay.
    if (!Clicked.HasListeners()) return;
    const double now = engine::Time::realtimeSinceStartup();
    // With ClickDelay 0.5, a click accepted at 10.0 s drops one at 10.3 s and lets one at 10.5 s
    // through, since dropped clicks don't move the stamp.
    if (now - _lastClickTime < ClickDelay) return;
    _lastClickTime = now;
    Clicked.Invoke(this);
}

void GameViewButton::SetVisible(bool isVisible, bool tween) {
    if (tween) {
        engine::ui::TweenAlpha* t = _tweenAlpha.get();
        if (!t) {
            t = GetComponent<engine::ui::TweenAlpha>();
            if (!t) t = gameObject()->AddComponent<engine::ui::TweenAlpha>();
            t->setEnabled(false);
            _tweenAlpha = t;
        }
        t->setDuration(kFadeSeconds);
        t->from = 0.0f;
        t->to = kVisibleAlpha;
        // Both directions share the same from and to; hiding plays them backwards.
        if (isVisible) QorTools::ResetPlayForward(t);
        else QorTools::ResetPlayReverse(t);
        return;
    }
    gameObject()->SetActive(isVisible);
    if (engine::ui::TweenAlpha* t = _tweenAlpha.get()) {
        // Stops a running fade first, so it can't overwrite the alpha set next.
        t->setEnabled(false);
        t->setValue(isVisible ? kVisibleAlpha : 0.0f);
    }
}

// --- GameViewManager ---

void GameViewManager::Register() {
    Unregister();
    if (GameViewButton* b = _buttonGameMenu.get()) b->Clicked.Add(this, &GameViewManager::OnGameMenuButtonClicked);
}

void GameViewManager::Unregister() {
    if (GameViewButton* b = _buttonGameMenu.get()) b->Clicked.Remove(this, &GameViewManager::OnGameMenuButtonClicked);
}

void GameViewManager::Shutdown() {
    Unregister();
    SingletonBehaviour<GameViewManager>::Shutdown();
}

void GameViewManager::OnGameMenuButtonClicked(GameViewButton*) {
    if (GameMenuClicked.HasListeners()) GameMenuClicked.Invoke();
}

}  // namespace Qor::Common
