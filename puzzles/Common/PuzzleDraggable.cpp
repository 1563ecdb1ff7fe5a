/*
 * Turns pointer events into the movement of one held piece. An accepted press records the touch,
 * the resting depth and a drag plane; later drags of that touch cast a ray onto the plane and move
 * the piece by the difference between hits; lifting the touch restores the look and reports the
 * release. The tweening and locked flags block new presses only, so a hold already begun can still
 * end.
 */
#include "puzzles/Common/PuzzleDraggable.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Vor {

namespace ui = engine::ui;

namespace {

/// Alpha of a held piece.
constexpr float kHeldAlpha = 0.75f;

engine::Camera* InterfaceCamera() {
    const auto& roots = ui::UIRoot::list();
    return roots.empty() ? nullptr : roots.front()->camera();
}

}  // namespace

// For example, x 2.5 and y 3.5 snap to 2 and 4.
glm::vec3 SnapLocal(glm::vec3 p, float z) {
    // nearbyint rounds halves to even in the default rounding mode.
    return {std::nearbyint(p.x), std::nearbyint(p.y), z};
}

engine::GameObject* ObjectUnderPointer(glm::vec2 screen) {
    const ui::UIEventSystem* events = ui::UIEventSystem::current();
    const auto hit = events ? events->Raycast(screen) : std::nullopt;
    return hit ? hit->object : nullptr;
}

// Without a tween the piece jumps to the place and is not marked as tweening, since no finish
// callback would come to clear the mark.
void PuzzleDraggable::TweenToPosition(glm::vec3 position) {
    ui::TweenPosition* tween = TweenPos.get();
    if (!tween) {
        transform()->setLocalPosition(position);
        return;
    }
    _isTweening = true;
    // Both end points are local positions, so the tween has to work in local space.
    tween->worldSpace = false;
    tween->SetOnFinished([this] { DoneTweening(); });
    QorTools::StartTween(tween, transform()->localPosition(), position);
}

ui::UICollider* PuzzleDraggable::Collider() const {
    return GetComponent<ui::UICollider>();
}

void PuzzleDraggable::SetColliderEnabled(bool enabled) {
    if (ui::UICollider* c = Collider()) c->setEnabled(enabled);
}

ui::UIWidget* PuzzleDraggable::Widget() const {
    return GetComponent<ui::UIWidget>();
}

bool PuzzleDraggable::Handles(ui::UIEventType type) const {
    return type == ui::UIEventType::Press || type == ui::UIEventType::Drag ||
           type == ui::UIEventType::DragOver || type == ui::UIEventType::DragOut;
}

bool PuzzleDraggable::Live() const {
    // A nearly stopped clock (a pause easing in) takes no input; a stopped one does.
    const float timeScale = engine::Time::timeScale();
    if (timeScale < 0.01f && timeScale != 0.0f) return false;
    return isActiveAndEnabled();
}

// Solves for the distance along the ray at which it meets the drag plane. `hit` is written only on
// success, so callers can keep their earlier point when this gives false.
bool PuzzleDraggable::HitPlane(glm::vec2 screen, glm::vec3& hit) const {
    const engine::Camera* camera = InterfaceCamera();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    const float facing = glm::dot(ray.direction, mPlaneNormal);
    if (std::abs(facing) < 1e-6f) return false;  // the ray runs along the plane
    const float distance = glm::dot(mPlanePoint - ray.origin, mPlaneNormal) / facing;
    if (distance < 0.0f) return false;  // behind the camera
    hit = ray.GetPoint(distance);
    return true;
}

void PuzzleDraggable::Pick(const ui::PointerInfo& pointer) {
    mPressed = true;
    mStarted = false;
    mTouchID = pointer.id;
    // Snapping comes first because the target and the plane below are both taken from the
    // resulting world position.
    transform()->setLocalPosition(SnapLocal(transform()->localPosition(), 0.0f));
    mTargetPos = transform()->position();
    const engine::Camera* camera = InterfaceCamera();
    const glm::quat facing = panelRegion ? panelRegion->transform()->rotation()
                             : camera    ? camera->transform()->rotation()
                                         : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    mPlaneNormal = facing * glm::vec3(0.0f, 0.0f, -1.0f);
    mPlanePoint = transform()->position();
    glm::vec3 hit;
    // The plane through the piece is needed to find the press point at all; if the ray misses it,
    // the piece's own position stays as the reference.
    if (HitPlane(pointer.position, hit)) mPlanePoint = hit;
    mLastPos = mPlanePoint;
}

ui::EventFilter PuzzleDraggable::OnPress(const ui::PressEvent& e) {
    if (e.isDown) {
        if (!Live() || _isTweening || _locked || !CanPress()) return ui::EventFilter::Stop;
        OnPicked();
        if (ui::UIWidget* w = Widget()) {
            w->setAlpha(kHeldAlpha);
            // A second touch can press a piece that is already held. Its depth is then
            // `heldDepth`, and storing that would leave the piece drawn on top after the release.
            if (!mPressed) _restDepth = w->depth();
            w->setDepth(heldDepth);
        }
        if (!mPressed) Pick(e.pointer);
    } else if (mPressed && e.pointer.id == mTouchID) {
        // No check of the clock or the lock here: a piece must be let go even if either changed
        // during the hold.
        mPressed = false;
        if (ui::UIWidget* w = Widget()) {
            w->setAlpha(1.0f);
            w->setDepth(_restDepth);
        }
        OnLetGo();
    }
    return ui::EventFilter::Stop;
}

ui::EventFilter PuzzleDraggable::OnDrag(const ui::DragEvent& e) {
    if (!mPressed || e.pointer.id != mTouchID || !Live()) return ui::EventFilter::Stop;
    glm::vec3 hit;
    if (!HitPlane(e.pointer.position, hit)) return ui::EventFilter::Stop;
    // The first step only records its hit, so the distance covered before the drag began does not
    // make the piece jump.
    glm::vec3 delta = mStarted ? hit - mLastPos : glm::vec3(0.0f);
    mStarted = true;
    mLastPos = hit;
    if (delta.x == 0.0f && delta.y == 0.0f) return ui::EventFilter::Stop;
    const glm::mat4& toWorld = transform()->localToWorldMatrix();
    // The w of 0 treats the delta as a direction, leaving the piece's translation out. With the
    // default scale, a local delta of (3, 2, 5) becomes (3, 2, 0).
    const glm::vec3 local = glm::vec3(glm::inverse(toWorld) * glm::vec4(delta, 0.0f)) * scale;
    delta = glm::vec3(toWorld * glm::vec4(local, 0.0f));
    if (panelRegion) {
        // The target gathers the unrounded movement. Two local steps of 0.3 from 0 reach 0.6 and
        // snap to 1; adding to the snapped position instead would round each step back to 0.
        mTargetPos += delta;
        transform()->setPosition(mTargetPos);
        transform()->setLocalPosition(SnapLocal(transform()->localPosition(), frontZ));
    } else {
        transform()->setPosition(transform()->position() + delta);
    }
    return ui::EventFilter::Stop;
}

ui::EventFilter PuzzleDraggable::OnDragOver(const ui::DragOverEvent&) {
    OnDraggedOver();
    return ui::EventFilter::Stop;
}

ui::EventFilter PuzzleDraggable::OnDragOut(const ui::DragOutEvent& e) {
    OnDraggedOut(ObjectUnderPointer(e.pointer.position));
    return ui::EventFilter::Stop;
}

}  // namespace Qor::Vor
