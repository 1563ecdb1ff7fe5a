/*
 * Switches a value by click, submit or code, keeps groups exclusive and shows the value through a
 * widget's alpha. Changes go through Set, which first switches off the group's other enabled
 * toggles, then stores the state, updates the widget and runs the callbacks. Enabled toggles share
 * one list, maintained by OnEnable and OnDisable.
 */
#include "engine/ui/UIToggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {
namespace {
/// Fade of the active widget when it is not instant.
constexpr float kFadeSeconds = 0.15f;
UIToggle* g_current = nullptr;
std::vector<UIToggle*>& Enabled() {
    static std::vector<UIToggle*> list;
    return list;
}
}  // namespace

UIToggle* UIToggle::current() { return g_current; }

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : Enabled())
        if (t->group == group && t->isActive_) return t;
    return nullptr;
}

void UIToggle::Awake() { EnsureCollider(gameObject()); }

void UIToggle::OnEnable() { Enabled().push_back(this); }
void UIToggle::OnDisable() { std::erase(Enabled(), this); }

void UIToggle::Start() {
    if (started_) return;
    started_ = true;
    if (startsActive && !isActive_) {
        Set(true, Notify::No);
    } else {
        // The value stays as it is, but the widget may not match it yet.
        ShowActive(true);
    }
}

bool UIToggle::Handles(UIEventType type) const {
    return type == UIEventType::Click || type == UIEventType::Submit;
}

EventFilter UIToggle::OnClick(const ClickEvent&) {
    Toggle();
    return EventFilter::Stop;
}

EventFilter UIToggle::OnSubmit(const SubmitEvent&) {
    Toggle();
    return EventFilter::Stop;
}

void UIToggle::Toggle() {
    // The one choice of a group stays on when the group must have one.
    if (isActive_ && group != 0 && !optionCanBeNone) return;
    Set(!isActive_, Notify::Yes);
}

void UIToggle::Set(bool state, Notify notify) {
    if (state == isActive_) {
        ShowActive(true);
        return;
    }
    if (state && group != 0) {
        // Others of the group go off first (with their own notifications).
        const auto others = Enabled();
        for (UIToggle* t : others)
            if (t != this && t->group == group && t->isActive_) t->Set(false, notify);
    }
    isActive_ = state;
    ShowActive(instantTween || !isActiveAndEnabled());
    // A toggle changed inside its own onChange takes the new value without calling back again.
    if (notify == Notify::No || g_current == this) return;
    UIToggle* before = g_current;
    g_current = this;
    onChange.Invoke();
    g_current = before;
}

void UIToggle::ShowActive(bool instant) {
    UIWidget* w = activeSprite.get();
    if (!w) return;
    const float alpha = isActive_ ? 1.0f : 0.0f;
    if (instant) {
        // A fade still running would overwrite the alpha set next.
        if (auto* t = w->GetComponent<TweenAlpha>()) t->setEnabled(false);
        w->setAlpha(alpha);
    } else {
        TweenAlpha::Begin(w->gameObject(), kFadeSeconds, alpha);
    }
}

}  // namespace engine::ui
