/*
 * Pans the board camera by dragging and zooms it by wheel or pinch, with motion that carries on
 * after the input. UIDragCameraNew passes toolkit events on to UIDraggableCameraNew. A drag moves
 * CameraController at once and adds to mMomentum, while a scroll only adds to mScroll. Update
 * reads the pinch first, feeds mScroll into mScrollMomentum and zooms by that, then bleeds the pan
 * momentum while the board is held or glides with it after release.
 */
#include "framework/Common/Camera/UIDraggableCameraNew.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Spring.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Nodes/BoardGuards.h"

namespace Qor::Common {

void UIDraggableCameraNew::Describe(engine::assets::TypeBuilder<UIDraggableCameraNew>& t) {
    t.Field("scale", &UIDraggableCameraNew::scale)
        .Field("scrollWheelFactor", &UIDraggableCameraNew::scrollWheelFactor)
        .Field("dragEffect", &UIDraggableCameraNew::dragEffect)
        .Field("smoothDragStart", &UIDraggableCameraNew::smoothDragStart)
        .Field("momentumAmount", &UIDraggableCameraNew::momentumAmount)
        .Field("InputEnabled", &UIDraggableCameraNew::InputEnabled);
}

void UIDraggableCameraNew::Start() {
    engine::ui::UIEventSystem::Ensure().fallThrough = gameObject();
    mRoot = GetComponentInParent<engine::ui::UIRoot>();
}

void UIDraggableCameraNew::OnDestroy() {
    // Cleared only while it is still this object, so a receiver registered since then keeps its
    // place.
    if (auto* events = engine::ui::UIEventSystem::current(); events && events->fallThrough.get() == gameObject())
        events->fallThrough.reset();
}

bool UIDraggableCameraNew::BoardTakesInput() const { return InputEnabled && BoardGuards::GetRevealedTileCount() > 0; }

void UIDraggableCameraNew::Press(bool isPressed) {
    if (!BoardTakesInput()) return;
    if (isPressed) {
        // A new press ends a running glide and makes Drag swallow its first delta again.
        mDragStarted = false;
        mScroll = 0.0f;
        mMomentum = glm::vec2(0.0f);
        mPressed = true;
        CameraController::SetSpringEnable(false);
    } else {
        mPressed = false;
    }
}

void UIDraggableCameraNew::Drag(glm::vec2 delta) {
    if (mPinching || !BoardTakesInput() || BoardGuards::IsShowingMessage() || BoardGuards::IsPuzzleVisible()) return;
    // The first delta after a press only marks the start: of deltas 12, 3 and 3, the camera gets
    // the last two.
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        return;
    }
    glm::vec2 offset = delta;
    if (mRoot) offset *= mRoot->pixelSizeAdjustment();
    // The camera moves against the finger so that the board follows it: at scale 1 and a size
    // adjustment of 2, a delta of 10 becomes -20.
    offset *= -scale;
    CameraController::Drag(offset);
    mMomentum += 0.67f * (offset * momentumAmount * 0.01f);
    // MomentumAndSpring skips the bounds call altogether; in the other modes a true result from it
    // drops the momentum.
    if (dragEffect != DragEffect::MomentumAndSpring && CameraController::ConstrainToBounds(true)) {
        mScroll = 0.0f;
        mMomentum = glm::vec2(0.0f);
    }
}

void UIDraggableCameraNew::Scroll(float delta) {
    if (!isActiveAndEnabled()) return;
    // Zero counts as positive. A reversal discards what is pending: with 0.2 stored, a factor of
    // 0.5 and a delta of -1, mScroll becomes -0.5, not -0.3.
    const bool sameSign = (mScroll >= 0.0f) == (delta >= 0.0f);
    mScroll = (sameSign ? mScroll : 0.0f) + scrollWheelFactor * delta;
}

bool UIDraggableCameraNew::Pinch() {
    if (engine::Input::touchCount() != 2) return false;
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    const auto same = [](float x, float y) { return (x >= 0.0f) == (y >= 0.0f); };
    // Zooming needs opposite signs on both axes, with 0 counted as positive. True is returned even
    // without a zoom, so that Drag stays blocked while two fingers are down.
    if (same(a.deltaPosition.x, b.deltaPosition.x) || same(a.deltaPosition.y, b.deltaPosition.y)) return true;
    const float now = glm::distance(a.position, b.position);
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Fingers going from 200 to 300 apart pass 0.1 to Scroll, which multiplies it by
    // scrollWheelFactor.
    Scroll((now - before) * 0.001f);
    return true;
}

void UIDraggableCameraNew::Decay(float dt) {
    engine::ui::MomentumStep(mMomentum, 9.0f, dt);
    mScrollMomentum -= mScrollMomentum * engine::ui::SpringLerp(20.0f, dt);
}

void UIDraggableCameraNew::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (!InputEnabled) {
        mScroll = 0.0f;
        Decay(dt);
        return;
    }
    mPinching = Pinch();
    mScrollMomentum += mScroll;
    mScroll -= mScroll * engine::ui::SpringLerp(20.0f, dt);
    if (std::abs(mScrollMomentum) > 0.01f)
        CameraController::Scroll(mScrollMomentum * engine::ui::SpringLerp(20.0f, dt));
    else
        mScrollMomentum = 0.0f;
    if (mPressed && !mPinching) {
        CameraController::SetSpringEnable(false);
        // Momentum fades here without moving the camera, so holding still before release leaves
        // little to glide with.
        Decay(dt);
    } else if (glm::length(mMomentum) > 0.01f) {
        CameraController::Drag(engine::ui::MomentumStep(mMomentum, 9.0f, dt));
    } else {
        Decay(dt);
    }
}

bool UIDragCameraNew::Handles(engine::ui::UIEventType type) const {
    using T = engine::ui::UIEventType;
    return (type == T::Press || type == T::Drag || type == T::Scroll) && isActiveAndEnabled() && draggableCamera;
}

void UIDragCameraNew::Awake() {
    if (!draggableCamera) draggableCamera = GetComponentInParent<UIDraggableCameraNew>();
}

engine::ui::EventFilter UIDragCameraNew::OnPress(const engine::ui::PressEvent& e) {
    if (draggableCamera) draggableCamera->Press(e.isDown);
    return engine::ui::EventFilter::Stop;
}

engine::ui::EventFilter UIDragCameraNew::OnDrag(const engine::ui::DragEvent& e) {
    if (draggableCamera) draggableCamera->Drag(e.delta);
    return engine::ui::EventFilter::Stop;
}

engine::ui::EventFilter UIDragCameraNew::OnScroll(const engine::ui::ScrollEvent& e) {
    if (draggableCamera) draggableCamera->Scroll(e.delta.y);
    return engine::ui::EventFilter::Stop;
}

}  // namespace Qor::Common
