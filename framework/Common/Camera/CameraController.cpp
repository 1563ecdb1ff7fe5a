/*
 * Drives a camera rig through static calls that forward to the one live controller. Timed moves
 * run as a coroutine that eases the focus point and blends the zoom each frame, then finish in
 * FinishMove, which sets the exact end values and reports to the caller. All zoom changes, whether
 * forced, scrolled or part of a move, go through ImplForceZoom, which poses the camera parent.
 * Dragging shifts the focus point and then asks the bounds check to pull it back, normally with a
 * spring. The coroutine handle and the finish callback belong together: both are cleared before a
 * callback runs.
 */
#include "framework/Common/Camera/CameraController.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/Common/Camera/MapBounds.h"
#include "framework/Common/Nodes/BoardGuards.h"
#include "framework/Common/Tiles/MapTileManager.h"

namespace Qor::Common {

engine::Transform* CameraController::FocalPoint() {
    CameraController* c = Live();
    return c ? c->_focusPoint.get() : nullptr;
}

// Without a controller the result is 0, which reads the same as fully zoomed out.
float CameraController::ZoomPercentage() {
    CameraController* c = Live();
    return c ? c->_curZoom : 0.0f;
}

bool CameraController::IsCameraMoving() {
    CameraController* c = Live();
    return c && c->_movingCoroutine.IsRunning();
}

void CameraController::SnapCameraTo(const glm::vec3& worldPosition) {
    if (engine::Transform* f = FocalPoint()) f->setPosition(worldPosition);
}

void CameraController::SnapCameraTo(const glm::vec3& worldPosition, float zoom) {
    SnapCameraTo(worldPosition);
    if (CameraController* c = Live()) c->ImplForceZoom(zoom);
}

void CameraController::MoveCameraTo(const glm::vec3& worldPosition) { MoveCameraTo(worldPosition, kDefaultMoveSeconds); }
// Passing the current zoom as the target leaves the zoom where it is, even when this call
// interrupts a move halfway through its zoom.
void CameraController::MoveCameraTo(const glm::vec3& worldPosition, float duration) {
    MoveCameraTo(worldPosition, duration, ZoomPercentage(), nullptr);
}
void CameraController::MoveCameraTo(const glm::vec3& worldPosition, float duration, float zoom) {
    MoveCameraTo(worldPosition, duration, zoom, nullptr);
}
void CameraController::MoveCameraTo(const glm::vec3& worldPosition, float duration, CameraMoveFinishedDelegate callback) {
    MoveCameraTo(worldPosition, duration, ZoomPercentage(), std::move(callback));
}
void CameraController::MoveCameraTo(const glm::vec3& worldPosition, float duration, float zoom,
                                    CameraMoveFinishedDelegate callback) {
    // Without a controller the callback is dropped and never called, so callers can't count on it
    // to continue their own flow.
    if (CameraController* c = Live()) c->ImplMoveCameraTo(worldPosition, duration, zoom, std::move(callback));
}

void CameraController::ForceZoom(float zoom) {
    if (CameraController* c = Live()) c->ImplForceZoom(zoom);
}

void CameraController::Scroll(float delta) {
    // The sum may leave 0 to 1; ImplForceZoom clamps it.
    if (CameraController* c = Live()) c->ImplForceZoom(c->_curZoom + c->ZoomScale * delta);
}

void CameraController::Drag(const glm::vec2& delta) {
    engine::Transform* f = FocalPoint();
    if (!f) return;
    glm::vec3 p = f->localPosition();
    p.x += delta.x;
    p.y += delta.y;
    f->setLocalPosition(p);
    ConstrainToBounds(false);
}

bool CameraController::ConstrainToBounds(bool immediate) {
    CameraController* c = Live();
    return c && c->ImplConstrainToPoint(immediate);
}

void CameraController::SetSpringEnable(bool enable) {
    if (CameraController* c = Live(); c && c->_spring) c->_spring->setEnabled(enable);
}

// The step is taken whole or not at all: one that leaves the box in x is refused in y too.
void CameraController::ClampToBounds(const glm::vec3& worldTranslation) {
    if (!_focusPoint) return;
    const glm::vec3 next = _focusPoint->position() + worldTranslation;
    if (MapBounds::Contains(next)) _focusPoint->setPosition(next);
}

void CameraController::ImplMoveCameraTo(const glm::vec3& worldPosition, float duration, float zoom,
                                        CameraMoveFinishedDelegate callback) {
    // A superseded move reports its end first. Its callback may start a move of its own, which this
    // request supersedes in turn: each move's end is reported once, to its own caller, and only the
    // move asked for last keeps running.
    while (_movingCoroutine) {
        StopCoroutine(_movingCoroutine);
        // Handle and callback are cleared before the callback is called, so a move it starts is
        // seen as a new one. If A runs, B is requested and A's callback requests C, the loop then
        // stops C, reports its end and lets B start.
        _movingCoroutine = {};
        if (auto previous = std::exchange(_callbackFinished, nullptr)) previous();
    }
    // Stored before the coroutine starts, because without a focus point the coroutine calls it
    // inside StartCoroutine.
    _callbackFinished = std::move(callback);
    auto handle = StartCoroutine(CoroutineMoveCamera(worldPosition, duration, zoom));
    // A move that ended inside the call (no focus point) has already cleared itself.
    if (handle.IsRunning()) _movingCoroutine = handle;
}

// The target is taken by value because the coroutine outlives the call, and a reference could
// dangle after the first wait.
engine::Routine CameraController::CoroutineMoveCamera(glm::vec3 target, float duration, float zoom) {
    if (!_focusPoint) {
        _movingCoroutine = {};
        if (auto cb = std::exchange(_callbackFinished, nullptr)) cb();
        co_return;
    }
    BoardGuards::AddInputDelay(duration);
    const glm::vec3 start = _focusPoint->position();
    const float startZoom = _curZoom;
    const float zoomRange = zoom - startZoom;
    const glm::vec3 d = target - start;
    // The squared length 0.01 means less than 0.1 units away. With nothing visible to animate, the
    // short wait still makes the callback arrive later rather than inside the call.
    if (std::abs(zoomRange) <= 0.01f && glm::dot(d, d) < 0.01f) {
        co_await engine::WaitForSeconds{0.2f};
    } else {
        float elapsed = 0.0f;
        float p = 0.0f;
        // With a duration of 1.5 and frames of 0.5 seconds, p runs through 0, 0.33, 0.67 and 1,
        // then 1.33 ends the loop. A duration of zero or less sets p to 2 and ends after one step.
        while (p <= 1.0f) {
            const float t = std::clamp(_animationCurve.Evaluate(p), 0.0f, 1.0f);
            if (_focusPoint) _focusPoint->setPosition(start + d * t);
            // Zoom follows p linearly, while the position follows the curve.
            ImplForceZoom(startZoom + p * zoomRange);
            elapsed += engine::Time::deltaTime();
            p = duration > 0.0f ? elapsed / duration : 2.0f;
            co_await engine::NextFrame{};
        }
    }
    FinishMove(target, zoom);
}

void CameraController::FinishMove(const glm::vec3& target, float zoom) {
    if (_focusPoint) _focusPoint->setPosition(target);
    // The last eased step stops short of the requested zoom; the move ends on it exactly.
    ImplForceZoom(zoom);
    // Cleared before the callback, which may start the next move; clearing afterwards would erase
    // that move's handle.
    _movingCoroutine = {};
    if (auto cb = std::exchange(_callbackFinished, nullptr)) cb();
}

void CameraController::ImplForceZoom(float zoom) {
    if (!_cameraParent) return;
    const float z = std::clamp(zoom, 0.0f, 1.0f);
    if (z == _curZoom) return;
    // Without both end poses the zoom value is still recorded, but the camera parent stays put.
    if (_zoomInMax && _zoomOutMax) {
        engine::Transform* out = _zoomOutMax.get();
        engine::Transform* in = _zoomInMax.get();
        _cameraParent->setPosition(glm::mix(out->position(), in->position(), z));
        _cameraParent->setLocalScale(glm::mix(out->localScale(), in->localScale(), z));
        glm::quat a = out->rotation(), b = in->rotation();
        // A quaternion and its negative are the same rotation; flipping one makes the blend take
        // the shorter way round. The blended sum is no longer of unit length, so it is normalized.
        if (glm::dot(a, b) < 0.0f) b = -b;
        _cameraParent->setRotation(glm::normalize(glm::quat(a.w + (b.w - a.w) * z, a.x + (b.x - a.x) * z,
                                                            a.y + (b.y - a.y) * z, a.z + (b.z - a.z) * z)));
    }
    _curZoom = z;
}

bool CameraController::ImplConstrainToPoint(bool immediate) {
    if (!_focusPoint) return false;
    // A spring already at work is left to finish, and the result is false because this call moved
    // nothing.
    if ((_spring && _spring->enabled()) || MapBounds::Contains(_focusPoint->position())) return false;
    const glm::vec3 here = _focusPoint->position();
    MapTile* closest = MapTileManager::GetClosestTile(here);
    // The target is the closest tile's own position, not the nearest edge of the box; the clamped
    // point serves only when there is no tile.
    const glm::vec3 target = closest ? closest->transform()->position() : MapBounds::ClampToBounds(here);
    if (immediate) {
        _focusPoint->setPosition(target);
    } else {
        _spring = SpringPositionNew::Begin(_focusPoint->gameObject(), target, 2.0f);
        // Begin doesn't set these flags. The target is a world position, and unscaled time keeps
        // the pull going while game time is paused.
        _spring->worldSpace = true;
        _spring->ignoreTimeScale = true;
    }
    return true;
}

void CameraAlignment::AlignToViewPlane(engine::Transform* transform, bool localRotation) {
    engine::Transform* focus = CameraController::FocalPoint();
    if (!transform || !focus) return;
    if (localRotation)
        transform->setLocalRotation(focus->localRotation());
    else
        transform->setRotation(focus->localRotation());
}

}  // namespace Qor::Common
