/*
 * Connects the tween kinds to what they move: widgets, panels, sprites, rectangles and transforms.
 * For the single-value kinds, the base class blends `from` to `to` and passes the result to
 * setValue; rotation and transform tweens override OnUpdate and write to the transform themselves.
 * Each Begin here follows one order: the base Begin resets the tween, `from` is read from the
 * object, `to` is set, and EndBegin comes last.
 */
#include "engine/ui/Tweens.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

// --- alpha ---

void TweenAlpha::Find() const {
    if (found_) return;
    // Set even when nothing is found, so the component search runs once per tween and not on every
    // update.
    found_ = true;
    widget_ = GetComponent<UIWidget>();
    // The first match wins: a panel is looked for only without a widget, and a sprite only without
    // either.
    if (!widget_) panel_ = GetComponent<UIPanel>();
    if (!widget_ && !panel_) sprite_ = GetComponent<SpriteRenderer>();
}

float TweenAlpha::value() const {
    Find();
    if (widget_) return widget_->alpha();
    if (panel_) return panel_->alpha();
    if (sprite_) return sprite_->color().a;
    // With no target the value reads as opaque, and setValue does nothing.
    return 1.0f;
}

void TweenAlpha::setValue(const float& a) {
    Find();
    if (widget_) {
        widget_->setAlpha(a);
    } else if (panel_) {
        panel_->setAlpha(a);
    } else if (sprite_) {
        // A sprite's alpha is part of its colour, so the colour is read back and only `a` is
        // replaced, keeping the current red, green and blue.
        Color c = sprite_->color();
        c.a = a;
        sprite_->setColor(c);
    }
}

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha, float delay) {
    auto* t = UITweener::Begin<TweenAlpha>(go, duration, delay);
    if (!t) return nullptr;
    // Starting from the present alpha avoids a jump when a new fade interrupts an earlier one.
    t->from = t->value();
    t->to = alpha;
    // Must follow `to`: with no duration and no delay it applies `to` at once and disables the
    // tween.
    t->EndBegin();
    return t;
}

// --- colour ---

void TweenColor::Find() const {
    if (found_) return;
    found_ = true;
    widget_ = GetComponent<UIWidget>();
    // Panels are not considered here, unlike in TweenAlpha.
    if (!widget_) sprite_ = GetComponent<SpriteRenderer>();
}

Color TweenColor::value() const {
    Find();
    if (widget_) return widget_->color();
    if (sprite_) return sprite_->color();
    return Color::white();
}

void TweenColor::setValue(const Color& c) {
    Find();
    if (widget_) widget_->setColor(c);
    else if (sprite_) sprite_->setColor(c);
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, const Color& color) {
    auto* t = UITweener::Begin<TweenColor>(go, duration);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = color;
    t->EndBegin();
    return t;
}

// --- position, scale ---

glm::vec3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }

void TweenPosition::setValue(const glm::vec3& p) {
    if (worldSpace) transform()->setPosition(p);
    else transform()->setLocalPosition(p);
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, glm::vec3 position, bool worldSpace) {
    auto* t = UITweener::Begin<TweenPosition>(go, duration);
    if (!t) return nullptr;
    // Set before value() is read, since it decides whether `from` is a world or a local position.
    // `position` is taken in that same space.
    t->worldSpace = worldSpace;
    t->from = t->value();
    t->to = position;
    t->EndBegin();
    return t;
}

glm::vec3 TweenScale::value() const { return transform()->localScale(); }
void TweenScale::setValue(const glm::vec3& s) { transform()->setLocalScale(s); }

TweenScale* TweenScale::Begin(GameObject* go, float duration, glm::vec3 scale) {
    auto* t = UITweener::Begin<TweenScale>(go, duration);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = scale;
    t->EndBegin();
    return t;
}

// --- rotation ---

glm::vec3 TweenRotation::value() const { return transform()->localEulerAngles(); }
glm::quat TweenRotation::rotation() const { return transform()->localRotation(); }
void TweenRotation::setValue(const glm::vec3& e) { transform()->setLocalEulerAngles(e); }

void TweenRotation::OnUpdate(float eased, bool) {
    if (quaternionLerp) {
        // Slerp takes the shorter arc between the two orientations, so whole turns are lost: from
        // 0 to 360 degrees on one axis does not visibly move.
        const glm::quat a(glm::radians(from)), b(glm::radians(to));
        transform()->setLocalRotation(glm::slerp(a, b, eased));
    } else {
        // Each angle is blended as a plain number, so the path depends on how the angles are
        // written. From 350 to 10 passes through 180 at the halfway point, while 350 to 370 turns
        // just 20 degrees.
        transform()->setLocalEulerAngles(from + (to - from) * eased);
    }
}

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, glm::vec3 eulerDegrees) {
    auto* t = UITweener::Begin<TweenRotation>(go, duration);
    if (!t) return nullptr;
    // Read back in [0, 360), so an object set to -10 degrees starts from 350. Choose the target
    // angle with that in mind.
    t->from = t->value();
    t->to = eulerDegrees;
    t->EndBegin();
    return t;
}

// --- size ---

float TweenWidth::value() const {
    const UIRect* r = GetComponent<UIRect>();
    // Without a rectangle the width reads as 0 and setValue has no effect, so the tween still runs
    // its course and finishes.
    return r ? r->width() : 0.0f;
}

void TweenWidth::setValue(const float& w) {
    if (UIRect* r = GetComponent<UIRect>()) r->SetWidth(w);
}

TweenWidth* TweenWidth::Begin(GameObject* go, float duration, float width) {
    auto* t = UITweener::Begin<TweenWidth>(go, duration);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = width;
    t->EndBegin();
    return t;
}

float TweenHeight::value() const {
    // Looked up on each call rather than cached as in the alpha and colour tweens.
    const UIRect* r = GetComponent<UIRect>();
    return r ? r->height() : 0.0f;
}

void TweenHeight::setValue(const float& h) {
    if (UIRect* r = GetComponent<UIRect>()) r->SetHeight(h);
}

TweenHeight* TweenHeight::Begin(GameObject* go, float duration, float height) {
    auto* t = UITweener::Begin<TweenHeight>(go, duration);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = height;
    t->EndBegin();
    return t;
}

// --- transform ---

void TweenTransform::OnUpdate(float eased, bool) {
    const Transform* a = from.get();
    const Transform* b = to.get();
    // Without an end there is nothing to blend toward, so the object stays where it is.
    if (!b) return;
    // With no start, both ends are `to`, so the object takes that placement from the first update
    // on.
    if (!a) a = b;
    Transform* t = transform();
    // Both ends are read anew on each update, so the path follows them if they move during the
    // tween.
    t->setPosition(a->position() + (b->position() - a->position()) * eased);
    t->setRotation(glm::slerp(a->rotation(), b->rotation(), eased));
    // Scale is blended from the local scales, while position and rotation use world values, so
    // differently scaled parents affect the size seen.
    t->setLocalScale(a->localScale() + (b->localScale() - a->localScale()) * eased);
}

}  // namespace engine::ui
