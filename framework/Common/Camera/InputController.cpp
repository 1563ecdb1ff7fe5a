/*
 * Watches one finger or the left mouse button each frame, remembers where the press began and
 * treats a release close to that point as a click. Cast then filters the click and sends a ray
 * from the main camera, calling the node it hits.
 */
#include "framework/Common/Camera/InputController.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Physics.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Nodes/Node.h"

namespace Qor::Common {

float InputController::ClickThreshold() {
    // A negative value marks the threshold as not yet computed. A screen 1920 pixels wide gives
    // 38.4.
    if (_clickThreshold < 0.0f) _clickThreshold = static_cast<float>(engine::Screen::width()) / 50.0f;
    return _clickThreshold;
}

void InputController::Update() {
    const int touches = engine::Input::touchCount();
    if (touches == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) _touchStartPosition = touch.position;
        if (touch.phase == engine::TouchPhase::Ended &&
            glm::distance(touch.position, _touchStartPosition) < ClickThreshold())
            Cast(touch.position);
        // Leaving here keeps the mouse branch out of touch frames, so a tap that is also reported
        // as a mouse click isn't cast twice.
        return;
    }
    if (touches > 1) return;
    const glm::vec3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) _clickStartPosition = mouse;
    if (engine::Input::GetMouseButtonUp(0) && glm::distance(mouse, _clickStartPosition) < ClickThreshold())
        Cast(glm::vec2(mouse));
}

void InputController::Cast(glm::vec2 screenPoint) {
    if (auto* ui = engine::ui::UIEventSystem::current(); ui && ui->IsScreenPointOverUI(screenPoint)) return;
    if (CameraController::IsCameraMoving()) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    auto hit = engine::Physics::RaycastFromScreen(*camera, screenPoint, kRayLength, 1u << kNodeLayer);
    if (!hit || !hit->collider) return;
    if (Node* node = hit->collider->GetComponent<Node>()) node->OnNodeClicked();
}

}  // namespace Qor::Common
