/*
 * Turns a pointer position, a navigation key or a direct call into a value in [0, 1] and shows it
 * by a sprite's fill or by anchors. Input reaches SetInternal, which clamps, snaps, stores,
 * redraws and then notifies. The slider keeps its stored value normalised and converts to its
 * range on the way in and out. The scroll bar has its own drawing and pointer handling because its
 * thumb has a length.
 */
#include "engine/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace engine::ui {
namespace {
UIProgressBar* g_current = nullptr;
}

UIProgressBar* UIProgressBar::current() { return g_current; }

void UIProgressBar::Awake() {
    EnsureRect(gameObject());
    EnsureCollider(gameObject());
}

void UIProgressBar::setValue01(float v) { SetInternal(v, true); }
void UIProgressBar::setValue01WithoutNotify(float v) { SetInternal(v, false); }

// Snapping comes before the comparison, so a drag that stays on the same whole number neither
// redraws nor notifies. The value is stored and drawn before the callbacks run, so they read the
// new one.
void UIProgressBar::SetInternal(float v, bool notify) {
    v = Snap(std::clamp(v, 0.0f, 1.0f));
    if (v == value_) return;
    value_ = v;
    ForceUpdate();
    // A callback that sets its own bar again updates it without starting a nested round of
    // callbacks. The previous bar is put back afterwards, so one bar's callback may set another
    // bar.
    if (!notify || g_current == this) return;
    UIProgressBar* before = g_current;
    g_current = this;
    onChange.Invoke();
    g_current = before;
}

float UIProgressBar::ScreenToValue01(glm::vec2 screen) const {
    const UIRect* r = GetComponent<UIRect>();
    if (!r) return value_;
    const glm::vec3 local = transform()->InverseTransformPoint(UIRoot::ScreenToWorld(screen));
    const engine::Rect rect = r->rect();
    const int a = axis();
    const float size = a == 0 ? rect.width : rect.height;
    if (size <= 0.0f) return value_;
    // Local coordinates start at the pivot, so the lower edge is subtracted first. With width 200
    // and a centred pivot, local x 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed.
    const float t = std::clamp(((a == 0 ? local.x : local.y) - (a == 0 ? rect.xMin() : rect.yMin())) / size, 0.0f, 1.0f);
    return reversed() ? 1.0f - t : t;
}

void UIProgressBar::ForceUpdate() {
    const int a = axis();
    const float v = value_;
    if (UIWidget* fg = foreground.get()) {
        if (auto* sprite = dynamic_cast<UISprite*>(fg); sprite && sprite->type() == SpriteType::Filled) {
            sprite->setFillDirection(a == 0 ? FillDirection::Horizontal : FillDirection::Vertical);
            sprite->setInvert(reversed());
            sprite->setFillAmount(v);
        } else if (UIRect* r = fg->rectTransform()) {
            // Anchors with zero offsets keep the fill's share when the bar is resized. A value of
            // 0.3 spans 0 to 0.3, or 0.7 to 1 when reversed.
            glm::vec2 lo{0.0f}, hi{1.0f};
            lo[a] = reversed() ? 1.0f - v : 0.0f;
            hi[a] = reversed() ? 1.0f : v;
            r->SetAnchors(lo, hi);
            r->SetOffsets({0, 0}, {0, 0});
        }
    }
    if (UIRect* t = thumb.get()) {
        glm::vec2 at{0.5f};
        at[a] = reversed() ? 1.0f - v : v;
        // The pivot moves with the anchor, so at either end the thumb's edge meets the bar's edge
        // instead of overhanging by half its size.
        t->SetPointAnchored(at, t->size());
    }
}

bool UIProgressBar::Handles(UIEventType type) const {
    switch (type) {
        case UIEventType::Press:
        case UIEventType::DragStart:
        case UIEventType::Drag:
        case UIEventType::Navigate: return true;
        default: return false;
    }
}

EventFilter UIProgressBar::OnPress(const PressEvent& e) {
    if (e.isDown) setValue01(ScreenToValue01(e.pointer.position));
    return EventFilter::Stop;
}

EventFilter UIProgressBar::OnDragStart(const DragStartEvent&) { return EventFilter::Stop; }

EventFilter UIProgressBar::OnDrag(const DragEvent& e) {
    setValue01(ScreenToValue01(e.pointer.position));
    return EventFilter::Stop;
}

EventFilter UIProgressBar::OnNavigate(const NavigateEvent& e) {
    float step = 0.0f;
    if (axis() == 0 && e.direction == NavigateDirection::Left) step = -KeyStep();
    else if (axis() == 0 && e.direction == NavigateDirection::Right) step = KeyStep();
    else if (axis() == 1 && e.direction == NavigateDirection::Down) step = -KeyStep();
    else if (axis() == 1 && e.direction == NavigateDirection::Up) step = KeyStep();
    else return EventFilter::Pass;
    // The step is negated on a reversed bar so that the thumb still moves the way the key points.
    setValue01(value_ + (reversed() ? -step : step));
    return EventFilter::Stop;
}

// --- UISlider ---

float UISlider::To01(float v) const {
    return maxValue == minValue ? 0.0f : std::clamp((v - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float UISlider::value() const {
    const float v = minValue + value_ * (maxValue - minValue);
    return wholeNumbers ? std::round(v) : v;
}

void UISlider::setValue(float v) { SetInternal(To01(v), true); }
void UISlider::SetValueWithoutNotify(float v) { SetInternal(To01(v), false); }

float UISlider::Snap(float v01) const {
    if (!wholeNumbers || maxValue == minValue) return v01;
    // With a range of 0 to 10, 0.34 becomes 3.4, rounds to 3 and is stored as 0.3.
    return To01(std::round(minValue + v01 * (maxValue - minValue)));
}

float UISlider::KeyStep() const {
    const float range = std::abs(maxValue - minValue);
    // One whole unit of the range: 0.05 for a range of 20. A step under half a unit would be
    // snapped back to the old value.
    if (wholeNumbers && range > 0.0f) return 1.0f / range;
    return 0.1f;
}

// --- UIScrollBar ---

void UIScrollBar::setBarSize(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == barSize_) return;
    barSize_ = s;
    ForceUpdate();
}

void UIScrollBar::ForceUpdate() {
    UIRect* r = foreground ? foreground->rectTransform() : thumb.get();
    if (!r) return;
    const int a = axis();
    // The thumb's start travels over the space the thumb leaves free. With value 0.25 and size 0.2
    // it starts at 0.2 and ends at 0.4, or spans 0.6 to 0.8 when reversed.
    const float start = value_ * (1.0f - barSize_);
    glm::vec2 lo{0.0f}, hi{1.0f};
    lo[a] = reversed() ? 1.0f - start - barSize_ : start;
    hi[a] = reversed() ? 1.0f - start : start + barSize_;
    r->SetAnchors(lo, hi);
    r->SetOffsets({0, 0}, {0, 0});
}

EventFilter UIScrollBar::OnPress(const PressEvent& e) {
    if (!e.isDown) return EventFilter::Stop;
    const float p = ScreenToValue01(e.pointer.position);
    const float start = value_ * (1.0f - barSize_);
    // A press on the thumb holds it where it was taken; elsewhere the thumb jumps there.
    grab_ = p >= start && p <= start + barSize_ ? p - start : barSize_ * 0.5f;
    // Inverts the start computed in ForceUpdate. With size 0.2, a press at 0.7 off the thumb grabs
    // its middle: (0.7 - 0.1) / 0.8 = 0.75, which centres the thumb on 0.7. A full-length thumb
    // has no travel and would divide by zero.
    if (barSize_ < 1.0f) setValue01((p - grab_) / (1.0f - barSize_));
    return EventFilter::Stop;
}

EventFilter UIScrollBar::OnDrag(const DragEvent& e) {
    // Uses the grab offset from the last press, so the thumb doesn't jump under the pointer.
    // Results outside [0, 1] are clamped by SetInternal.
    if (barSize_ < 1.0f) setValue01((ScreenToValue01(e.pointer.position) - grab_) / (1.0f - barSize_));
    return EventFilter::Stop;
}

}  // namespace engine::ui
