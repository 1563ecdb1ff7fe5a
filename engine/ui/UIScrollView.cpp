/*
 * Moves a content rectangle inside a viewport in answer to drags, wheel steps, scroll bars and
 * momentum. The moves made here go through MoveContent, which shifts the transform and the cached
 * bounds together and raises onValueChanged. ConstrainOffset tells how far the content is out of
 * place, and that offset is used to damp a drag, snap the content or spring it back. OnDrag sums
 * the distance moved, LateUpdate turns it into a velocity, and after the release LateUpdate runs
 * the momentum first and the spring once the velocity is zero.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Spring.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"

namespace engine::ui {
namespace {
/// Below this speed (units per second) momentum has run out.
constexpr float kStopSpeed = 1.0f;
/// Closer than this the spring has arrived.
constexpr float kArrived = 0.05f;
}  // namespace

void UIScrollView::Awake() {
    EnsureRect(gameObject());
    EnsureCollider(gameObject());
    if (!content) {
        Transform* t = transform();
        for (int i = 0; i < t->childCount() && !content; ++i)
            if (UIRect* r = t->GetChild(i)->GetComponent<UIRect>()) content = r;
    }
}

// The request flag matters as much as the cache: a view at rest skips its work in LateUpdate, and
// the flag makes it run once more to correct the content.
void UIScrollView::InvalidateBounds() {
    boundsValid_ = false;
    checkRequested_ = true;
}

void UIScrollView::Start() {
    for (UIScrollBar* bar : {horizontalScrollBar.get(), verticalScrollBar.get()})
        if (bar) {
            // Removing first leaves a single subscription even if the bar already held this one.
            bar->onChange.Remove(this, &UIScrollView::OnScrollBarChanged);
            bar->onChange.Add(this, &UIScrollView::OnScrollBarChanged);
        }
    UpdateScrollbars(true);
}

// A panel's region takes precedence over the object's own rectangle; with neither, the region is
// empty.
engine::Rect UIScrollView::Region() const {
    if (const UIPanel* p = GetComponent<UIPanel>()) return p->constrainRegion();
    const UIRect* r = GetComponent<UIRect>();
    return r ? r->rect() : engine::Rect{};
}

UIBounds UIScrollView::bounds() {
    if (measureContentRect) {
        // Four corners: cheap enough to measure afresh every time, so a size set this frame counts.
        UIBounds b;
        if (!content) return b;
        const glm::mat4 toLocal = transform()->worldToLocalMatrix();
        for (const glm::vec3& c : content->WorldCorners()) b.Encapsulate(glm::vec3(toLocal * glm::vec4(c, 1.0f)));
        return b;
    }
    const std::uint64_t frame = Time::frameCount();
    // The cache lasts one frame. Moves within the frame shift it in MoveContent, so they need no
    // new measurement.
    if (!boundsValid_ || boundsFrame_ != frame) {
        bounds_ = content ? CalculateRelativeWidgetBounds(transform(), content->transform()) : UIBounds{};
        boundsValid_ = true;
        boundsFrame_ = frame;
    }
    return bounds_;
}

// An allowed axis moves even when its content fits, unless disableDragIfFits is set. The half unit
// of slack then absorbs rounding: content 300.4 long in a view of 300 does not move.
bool UIScrollView::Movable(int axis) {
    const bool allowed = movement == ScrollMovement::Unrestricted ||
                         (axis == 0 ? movement == ScrollMovement::Horizontal : movement == ScrollMovement::Vertical);
    if (!allowed) return false;
    if (!disableDragIfFits) return true;
    const engine::Rect r = Region();
    return bounds().size()[axis] > (axis == 0 ? r.width : r.height) + 0.5f;
}

bool UIScrollView::canMoveHorizontally() { return Movable(0); }
bool UIScrollView::canMoveVertically() { return Movable(1); }

// Takes a delta in the viewport's space. Listeners of onValueChanged run inside this call, before
// the caller has refreshed the scroll bars.
void UIScrollView::MoveContent(glm::vec2 delta) {
    UIRect* c = content.get();
    if (!c || delta == glm::vec2(0.0f)) return;
    Transform* t = c->transform();
    const Transform* parent = t->parent();
    glm::vec3 d{delta, 0.0f};
    if (parent && parent != transform()) {
        // The delta is in the viewport's space; the content moves in its parent's.
        const glm::vec3 a = transform()->TransformPoint({0, 0, 0}), b = transform()->TransformPoint(d);
        // Subtracting the transformed origin cancels the translation and leaves the displacement,
        // with scale and rotation applied.
        d = parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a);
        d.z = 0.0f;
    }
    t->setLocalPosition(t->localPosition() + d);
    if (boundsValid_) {
        bounds_.min += glm::vec3(delta, 0.0f);
        bounds_.max += glm::vec3(delta, 0.0f);
    }
    NotifyIfValueChanged();
}

// Divides the distance hidden before the viewport's lower edge by the whole hidden length. With a
// view from -200 to 0 and content from -500 to 0, y is (-200 + 500) / 300 = 1, the top end.
glm::vec2 UIScrollView::normalizedPosition() {
    const UIBounds b = bounds();
    const engine::Rect r = Region();
    glm::vec2 value = contentPivot;
    const float hiddenX = b.max.x - b.min.x - r.width, hiddenY = b.max.y - b.min.y - r.height;
    if (!b.empty && hiddenX > 0.0f) value.x = std::clamp((r.xMin() - b.min.x) / hiddenX, 0.0f, 1.0f);
    if (!b.empty && hiddenY > 0.0f) value.y = std::clamp((r.yMin() - b.min.y) / hiddenY, 0.0f, 1.0f);
    return value;
}

void UIScrollView::SetVerticalNormalizedPosition(float value) {
    const UIBounds b = bounds();
    if (b.empty || !content) return;
    const engine::Rect r = Region();
    const float hidden = b.max.y - b.min.y - r.height;
    if (hidden <= 0.0f) return;
    // The inverse of normalizedPosition: with a view from -200 to 0 and 300 units hidden, a value
    // of 1 puts the bottom edge at -500.
    const float wanted = r.yMin() - std::clamp(value, 0.0f, 1.0f) * hidden;  // the content's bottom edge
    velocity_ = glm::vec2(0.0f);
    MoveContent({0.0f, wanted - b.min.y});
    UpdateScrollbars(false);
}

void UIScrollView::NotifyIfValueChanged() {
    // With no listener the bounds are not measured and the last value is not updated.
    if (onValueChanged.empty()) return;
    const glm::vec2 value = normalizedPosition();
    if (value == lastValue_) return;
    // Stored before the callbacks run, so a listener that moves the content is compared with the
    // new value and does not raise the old change again.
    lastValue_ = value;
    onValueChanged.Invoke(value);
}

void UIScrollView::MoveRelative(glm::vec2 delta) {
    MoveContent(delta);
    UpdateScrollbars(false);
}

glm::vec2 UIScrollView::ConstrainOffset() {
    if (!content) return glm::vec2(0.0f);
    const UIBounds b = bounds();
    if (b.empty) return glm::vec2(0.0f);
    const engine::Rect r = Region();
    glm::vec2 offset{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!Movable(axis)) continue;
        const float vMin = axis == 0 ? r.xMin() : r.yMin(), vMax = axis == 0 ? r.xMax() : r.yMax();
        const float cMin = b.min[axis], cMax = b.max[axis];
        // With a view from -200 to 0, content from -150 to 350 leaves a gap at the low end and
        // gets -50, content from -520 to -20 gets +20, and content from -450 to 50 covers the view
        // and gets 0.
        if (cMax - cMin > vMax - vMin) {
            // Larger content must cover the viewport.
            offset[axis] = cMin > vMin ? vMin - cMin : cMax < vMax ? vMax - cMax : 0.0f;
        } else {
            // Smaller content rests at its pivot: 50 units in a view from -200 to 0 with pivot 1
            // start at -200 + 150 = -50, so the upper edge touches 0.
            offset[axis] = vMin + ((vMax - vMin) - (cMax - cMin)) * contentPivot[axis] - cMin;
        }
    }
    return offset;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const glm::vec2 off = ConstrainOffset();
    // An offset below the arrival distance counts as in place.
    if (glm::length(off) < kArrived) return false;
    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        MoveContent(off);
        UpdateScrollbars(false);
    } else {
        velocity_ = glm::vec2(0.0f);  // the spring in LateUpdate takes it back
        // Without this flag LateUpdate could return at its rest check and leave the content where
        // it is.
        moving_ = true;
    }
    return true;
}

// Unlike ConstrainOffset, this also moves content that already covers the viewport. The bounds are
// invalidated first so that the move is worked out from a fresh measurement.
void UIScrollView::ResetPosition() {
    InvalidateBounds();
    velocity_ = glm::vec2(0.0f);
    const UIBounds b = bounds();
    if (b.empty) return;
    const engine::Rect r = Region();
    glm::vec2 move{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!Movable(axis)) continue;
        const float vMin = axis == 0 ? r.xMin() : r.yMin(), v = axis == 0 ? r.width : r.height;
        move[axis] = vMin + (v - (b.max[axis] - b.min[axis])) * contentPivot[axis] - b.min[axis];
    }
    MoveContent(move);
    UpdateScrollbars(false);
}

// Here y counts from the top, the reverse of normalizedPosition: with 300 units hidden, a y of
// 0.25 puts the content's top edge 75 above the viewport's. An axis whose content fits is not
// moved.
void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    const UIBounds b = bounds();
    if (b.empty) return;
    const engine::Rect r = Region();
    glm::vec2 move{0.0f};
    const float cw = b.max.x - b.min.x, ch = b.max.y - b.min.y;
    if (Movable(0) && cw > r.width) move.x = (r.xMin() - std::clamp(x, 0.0f, 1.0f) * (cw - r.width)) - b.min.x;
    if (Movable(1) && ch > r.height) move.y = (r.yMax() + std::clamp(y, 0.0f, 1.0f) * (ch - r.height)) - b.max.y;
    MoveContent(move);
    if (updateScrollbars) UpdateScrollbars(false);
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
    if (recalculateBounds) InvalidateBounds();
    if (!horizontalScrollBar && !verticalScrollBar) return;
    const UIBounds b = bounds();
    const engine::Rect r = Region();
    // The scrolled length is measured from the left and from the top, matching SetDragAmount.
    // Content of 500 in a view of 200, scrolled by 75, gives a bar size of 0.4 and a value of 75 /
    // 300 = 0.25. Empty content gives a full bar at 0.
    auto update = [](UIScrollBar* bar, float content, float view, float scrolled) {
        if (!bar) return;
        const float range = content - view;
        bar->setBarSize(content > 0.0f ? std::clamp(view / content, 0.0f, 1.0f) : 1.0f);
        // A notification here would lead back through OnScrollBarChanged, which clears the
        // velocity and moves the content again.
        bar->setValue01WithoutNotify(range > 0.0f ? std::clamp(scrolled / range, 0.0f, 1.0f) : 0.0f);
    };
    update(horizontalScrollBar.get(), b.max.x - b.min.x, r.width, r.xMin() - b.min.x);
    update(verticalScrollBar.get(), b.max.y - b.min.y, r.height, b.max.y - r.yMax());
    ShowBars();
}

void UIScrollView::ShowBars() {
    const UIBounds b = bounds();
    const engine::Rect r = Region();
    auto show = [&](UIScrollBar* bar, bool needed) {
        if (!bar) return;
        bool visible = true;
        if (showScrollBars == ShowCondition::OnlyIfNeeded) visible = needed;
        else if (showScrollBars == ShowCondition::WhenDragging) visible = needed && (dragging_ || moving_);
        if (bar->gameObject()->activeSelf() != visible) bar->gameObject()->SetActive(visible);
    };
    show(horizontalScrollBar.get(), b.max.x - b.min.x > r.width + 0.5f);
    show(verticalScrollBar.get(), b.max.y - b.min.y > r.height + 0.5f);
}

// The bars are the source of this move, so SetDragAmount is told not to write them back.
void UIScrollView::OnScrollBarChanged() {
    const float x = horizontalScrollBar ? horizontalScrollBar->value01() : 0.0f;
    const float y = verticalScrollBar ? verticalScrollBar->value01() : 0.0f;
    velocity_ = glm::vec2(0.0f);
    SetDragAmount(x, y, false);
}

// The vertical axis wins when both can move. The fling is cancelled, and the restriction is
// instant, so with restrictWithinPanel the wheel cannot pull the content past its bounds.
void UIScrollView::Scroll(float delta, bool recalculateBounds) {
    if (recalculateBounds) InvalidateBounds();
    if (delta == 0.0f || !content) return;
    velocity_ = glm::vec2(0.0f);
    // A step toward the start shows earlier content: down for lists, right for rows.
    if (Movable(1)) MoveContent({0.0f, -delta * scrollWheelFactor});
    else if (Movable(0)) MoveContent({delta * scrollWheelFactor, 0.0f});
    if (restrictWithinPanel) RestrictWithinBounds(true);
    UpdateScrollbars(false);
}

bool UIScrollView::Handles(UIEventType type) const {
    switch (type) {
        case UIEventType::DragPrepare:
        case UIEventType::DragStart:
        case UIEventType::Drag:
        case UIEventType::DragEnd:
        case UIEventType::Scroll: return content.get() != nullptr;
        default: return false;
    }
}

EventFilter UIScrollView::OnDragPrepare(const DragPrepareEvent&) {
    // A finger on moving content stops it.
    velocity_ = glm::vec2(0.0f);
    // A position spring still running on the content would pull against the finger.
    if (content) SpringPosition::Stop(content->gameObject());
    return EventFilter::Stop;
}

EventFilter UIScrollView::OnDragStart(const DragStartEvent&) {
    if (!canMoveHorizontally() && !canMoveVertically()) return EventFilter::Pass;  // an outer view may take it
    dragging_ = true;
    // Stays set after the release, so LateUpdate makes at least one more pass and can report the
    // stop.
    moving_ = true;
    dragMoved_ = glm::vec2(0.0f);
    onDragStarted.Invoke();
    return EventFilter::Stop;
}

EventFilter UIScrollView::OnDrag(const DragEvent& e) {
    if (!dragging_) return EventFilter::Pass;
    // Both ends of the drag are converted to local space, which divides out the root's scale: 10
    // pixels at a scale of 2 move the content 5 units.
    const glm::vec2 to = e.pointer.position, from = to - e.delta;
    glm::vec2 delta = glm::vec2(transform()->InverseTransformPoint(UIRoot::ScreenToWorld(to)) -
                                transform()->InverseTransformPoint(UIRoot::ScreenToWorld(from)));
    if (!Movable(0)) delta.x = 0.0f;
    if (!Movable(1)) delta.y = 0.0f;
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
        // Pulled past the bounds, the content follows at half speed: it feels held back.
        const glm::vec2 off = ConstrainOffset();
        // Opposite signs mean that the drag leads away from the correction: with an offset of -50,
        // a delta of +10 becomes 5, while a delta of -10 stays whole.
        for (int axis = 0; axis < 2; ++axis)
            if (off[axis] != 0.0f && delta[axis] * off[axis] < 0.0f) delta[axis] *= 0.5f;
    }
    MoveContent(delta);
    // Several drag events can arrive in one frame, so they are summed until LateUpdate reads the
    // total.
    dragMoved_ += delta;
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
    UpdateScrollbars(false);
    return EventFilter::Stop;
}

// The velocity gathered in LateUpdate is left in place for the fling, except in the two cases
// below.
EventFilter UIScrollView::OnDragEnd(const DragEndEvent&) {
    if (!dragging_) return EventFilter::Pass;
    dragging_ = false;
    if (dragEffect == DragEffect::None) velocity_ = glm::vec2(0.0f);
    if (restrictWithinPanel && glm::length(ConstrainOffset()) >= kArrived && dragEffect == DragEffect::MomentumAndSpring)
        velocity_ = glm::vec2(0.0f);  // over-pulled: the spring brings it back, no fling
    onDragFinished.Invoke();
    return EventFilter::Stop;
}

EventFilter UIScrollView::OnScroll(const ScrollEvent& e) {
    if (!canMoveHorizontally() && !canMoveVertically()) return EventFilter::Pass;
    // Only the wheel's y is used, even for a row, which Scroll then moves sideways.
    Scroll(e.delta.y);
    return EventFilter::Stop;
}

// While dragging, this only tracks the speed. Otherwise it applies momentum, then the spring, then
// works out whether the view is still moving. It uses unscaled time, so scrolling does not follow
// the game's time scale.
void UIScrollView::LateUpdate() {
    if (!content) return;
    NotifyIfValueChanged();  // a change of the content's size moves the position too
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        // The release velocity follows the recent drag speed (frames without movement slow it).
        if (dt > 0.0f) {
            // Each frame closes part of the gap to the current speed: 10 units in 0.02 s is 500
            // per second, and a fifth of the gap takes a velocity of 0 to 100. The cap at 1 stops
            // a long frame from overshooting.
            const glm::vec2 now = dragMoved_ / dt;
            velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
        }
        dragMoved_ = glm::vec2(0.0f);
        return;
    }
    const bool wasMoving = moving_;
    const auto* spring = content->GetComponent<SpringPosition>();
    const bool springing = spring && spring->isActiveAndEnabled();
    // At rest nothing is checked until something moves or the bounds are invalidated.
    if (!wasMoving && !springing && velocity_ == glm::vec2(0.0f) && !checkRequested_) return;
    // Cleared before the work, so an InvalidateBounds call from a listener below still gets its
    // pass on the next frame.
    checkRequested_ = false;
    if (velocity_ != glm::vec2(0.0f)) {
        if (dragEffect == DragEffect::None) {
            velocity_ = glm::vec2(0.0f);
        } else {
            glm::vec2 step = MomentumStep(velocity_, deceleration, dt);
            // A blocked axis loses its velocity along with its step; otherwise the leftover speed
            // would count in the stop test below and hold back the spring.
            if (!Movable(0)) step.x = 0.0f, velocity_.x = 0.0f;
            if (!Movable(1)) step.y = 0.0f, velocity_.y = 0.0f;
            MoveContent(step);
            onMomentumMove.Invoke();
            if (restrictWithinPanel) {
                const glm::vec2 off = ConstrainOffset();
                for (int axis = 0; axis < 2; ++axis)
                    if (off[axis] != 0.0f) velocity_[axis] = 0.0f;  // the edge (or the spring) stops the fling
                // Plain momentum has no spring, so the overshoot is taken back in the same frame.
                if (dragEffect == DragEffect::Momentum) MoveContent(off);
            }
            if (glm::length(velocity_) < kStopSpeed) velocity_ = glm::vec2(0.0f);
        }
    }
    // The built-in spring waits for the velocity to reach zero and leaves the content to a
    // SpringPosition that is active on it.
    if (velocity_ == glm::vec2(0.0f) && restrictWithinPanel && !springing) {
        const glm::vec2 off = ConstrainOffset();
        if (glm::length(off) >= kArrived) {
            glm::vec2 step = off * SpringLerp(springStrength, dt);
            // The last stretch is taken in one step, since a fraction of the remaining offset
            // would approach the edge without reaching it. Effects without a spring take the whole
            // offset at once.
            if (glm::length(off - step) < kArrived || dragEffect != DragEffect::MomentumAndSpring) step = off;
            MoveContent(step);
        } else if (off != glm::vec2(0.0f)) {
            MoveContent(off);
        }
    }
    moving_ = velocity_ != glm::vec2(0.0f) || springing || glm::length(ConstrainOffset()) >= kArrived;
    // The frame in which motion ends needs this refresh too: it lets bars shown only while
    // dragging hide again.
    if (wasMoving || moving_) UpdateScrollbars(false);
    if (wasMoving && !moving_) onStoppedMoving.Invoke();
}

}  // namespace engine::ui
