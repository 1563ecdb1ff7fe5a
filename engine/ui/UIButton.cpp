/*
 * Turns pointer and submit events into button states and a click callback. The handlers choose a
 * state and pass it to SetState, which starts a colour tween and swaps the sprite on the target.
 * Init must read the target's own colour before the first tint, so SetState runs it too. Handles
 * accepts events only while the button and its collider are both enabled. One file-level pointer,
 * shared by all buttons, marks the one whose callbacks are running.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {
namespace {
UIButton* g_current = nullptr;
}

UIButton* UIButton::current() { return g_current; }

void UIButton::Awake() {
    EnsureCollider(gameObject());
    Init();
}

// Works once, from Awake or from a SetState call that comes earlier; a second pass could take an
// already tinted colour as the default. A normalSprite set beforehand is kept.
void UIButton::Init() {
    if (initialized_) return;
    initialized_ = true;
    if (const auto* w = Target() ? Target()->GetComponent<UIWidget>() : nullptr) defaultColor = w->color();
    if (const auto* s = Target() ? Target()->GetComponent<UISprite>() : nullptr; s && normalSprite.empty())
        normalSprite = s->spriteName();
}

void UIButton::Start() { SetState(isEnabled() ? ButtonState::Normal : ButtonState::Disabled, true); }

void UIButton::OnEnable() {
    if (initialized_) SetState(isEnabled() ? ButtonState::Normal : ButtonState::Disabled, true);
}

void UIButton::OnDisable() {
    // Forgets the hover, so a press and release after re-enabling does not return to Hover because
    // of an old pointer position.
    hovered_ = false;
    if (initialized_) SetState(ButtonState::Normal, true);
}

GameObject* UIButton::Target() const {
    GameObject* t = tweenTarget.get();
    return t ? t : gameObject();
}

bool UIButton::isEnabled() const {
    if (!enabled()) return false;
    const UICollider* c = GetComponent<UICollider>();
    return c && c->enabled();
}

void UIButton::setIsEnabled(bool value) {
    if (isEnabled() == value) return;
    if (UICollider* c = GetComponent<UICollider>()) c->setEnabled(value);
    else if (value) EnsureCollider(gameObject());
    SetState(value ? ButtonState::Normal : ButtonState::Disabled, false);
}

void UIButton::SetState(ButtonState state, bool instant) {
    Init();
    state_ = state;
    GameObject* target = Target();
    if (!target) return;
    Color color = defaultColor;
    const std::string* sprite = &normalSprite;
    switch (state) {
        case ButtonState::Normal: break;
        case ButtonState::Hover: color = hover, sprite = &hoverSprite; break;
        case ButtonState::Pressed: color = pressed, sprite = &pressedSprite; break;
        case ButtonState::Disabled: color = disabledColor, sprite = &disabledSprite; break;
    }
    if (target->GetComponent<UIWidget>()) {
        TweenColor* t = TweenColor::Begin(target, instant ? 0.0f : duration, color);
        if (t) t->setIgnoreTimeScale(true);
    }
    if (auto* s = target->GetComponent<UISprite>()) {
        // A state without its own sprite falls back to normalSprite; when both are empty the
        // sprite stays as it is.
        const std::string& name = sprite->empty() ? normalSprite : *sprite;
        if (!name.empty()) s->setSpriteName(name);
    }
}

bool UIButton::Handles(UIEventType type) const {
    switch (type) {
        case UIEventType::Hover:
        case UIEventType::Press:
        case UIEventType::Click:
        case UIEventType::Submit: return isEnabled();
        default: return false;
    }
}

EventFilter UIButton::OnHover(const HoverEvent& e) {
    hovered_ = e.isOver;
    // During a press only the flag changes; OnPress reads it at release to choose between Hover
    // and Normal.
    if (state_ != ButtonState::Pressed) SetState(e.isOver ? ButtonState::Hover : ButtonState::Normal, false);
    return EventFilter::Stop;
}

EventFilter UIButton::OnPress(const PressEvent& e) {
    if (e.isDown) SetState(ButtonState::Pressed, false);
    else SetState(hovered_ && e.pointer.isMouse ? ButtonState::Hover : ButtonState::Normal, false);
    return EventFilter::Stop;
}

EventFilter UIButton::OnClick(const ClickEvent&) {
    Clicked();
    return EventFilter::Stop;
}

EventFilter UIButton::OnSubmit(const SubmitEvent&) {
    Clicked();
    return EventFilter::Stop;
}

// The guard is shared, so a click on a different button raised from inside a callback is dropped
// too.
void UIButton::Clicked() {
    if (g_current || !isEnabled()) return;  // a click from inside a click does not run again
    g_current = this;
    onClick.Invoke();
    g_current = nullptr;
}

}  // namespace engine::ui
