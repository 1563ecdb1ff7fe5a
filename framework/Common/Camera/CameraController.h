#pragma once
// CameraController: the board camera rig. A focus point moves over the board plane; the camera
// parent under it slides between a zoomed-out (0) and a zoomed-in (1) pose. Moves ease the focus
// point over a duration and end exactly at the requested point and zoom; a new move supersedes
// the running one, which reports its end first. Every static operation is neutral without a
// published controller.

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Curve.h"
#include "framework/Common/Camera/SpringPositionNew.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

class CameraController : public SingletonBehaviour<CameraController> {
public:
    using CameraMoveFinishedDelegate = std::function<void()>;
    static constexpr float kDefaultMoveSeconds = 1.5f;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("_animationCurve", &CameraController::_animationCurve)
            .Field("_focusPoint", &CameraController::_focusPoint)
            .Field("_cameraParent", &CameraController::_cameraParent)
            .Field("_zoomInMax", &CameraController::_zoomInMax)
            .Field("_zoomOutMax", &CameraController::_zoomOutMax)
            .Field("ZoomScale", &CameraController::ZoomScale);
    }

    static engine::Transform* FocalPoint();
    static float ZoomPercentage();
    static bool IsCameraMoving();
    static void SnapCameraTo(const glm::vec3& worldPosition);
    static void SnapCameraTo(const glm::vec3& worldPosition, float zoom);
    static void MoveCameraTo(const glm::vec3& worldPosition);
    static void MoveCameraTo(const glm::vec3& worldPosition, float duration);
    static void MoveCameraTo(const glm::vec3& worldPosition, float duration, float zoom);
    static void MoveCameraTo(const glm::vec3& worldPosition, float duration, CameraMoveFinishedDelegate callback);
    static void MoveCameraTo(const glm::vec3& worldPosition, float duration, float zoom, CameraMoveFinishedDelegate callback);
    /// Zoom clamped to 0..1.
    static void ForceZoom(float zoom);
    static void Scroll(float delta);
    /// Moves the focus point by a local x-y delta, then springs it back when it left the bounds.
    static void Drag(const glm::vec2& delta);
    /// Pulls the focus point back onto the map (at once, or with a spring); whether it was moved.
    static bool ConstrainToBounds(bool immediate);
    static void SetSpringEnable(bool enable);

    /// Moves the focus point by the translation only when the result lies inside the map bounds.
    void ClampToBounds(const glm::vec3& worldTranslation);

    float ZoomScale = 1.0f;

    void ImplMoveCameraTo(const glm::vec3& worldPosition, float duration, float zoom, CameraMoveFinishedDelegate callback);
    void ImplForceZoom(float zoom);
    bool ImplConstrainToPoint(bool immediate);

protected:
    void Initialize() override {}

private:
    static CameraController* Live() { return s_instance.get(); }
    engine::Routine CoroutineMoveCamera(glm::vec3 target, float duration, float zoom);
    void FinishMove(const glm::vec3& target, float zoom);

    engine::ui::AnimationCurve _animationCurve = engine::ui::AnimationCurve::EaseInOut();
    engine::Ref<SpringPositionNew> _spring;
    engine::Ref<engine::Transform> _focusPoint;
    engine::Ref<engine::Transform> _cameraParent;
    engine::Ref<engine::Transform> _zoomInMax;
    engine::Ref<engine::Transform> _zoomOutMax;
    float _curZoom = 1.0f;
    engine::RoutineHandle _movingCoroutine;
    CameraMoveFinishedDelegate _callbackFinished;
};

/// Turns board tokens to face the view: the focus point's local rotation, given as local or world.
class CameraAlignment {
public:
    static void AlignToViewPlane(engine::Transform* transform, bool localRotation);
};

/// Aligns its object to the view plane on its first frame.
class AlignToViewPlane : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<AlignToViewPlane>& t) { t.Field("LocalRotation", &AlignToViewPlane::LocalRotation); }
    bool LocalRotation = false;
    void Start() override { CameraAlignment::AlignToViewPlane(transform(), LocalRotation); }
};

}  // namespace Qor::Common
