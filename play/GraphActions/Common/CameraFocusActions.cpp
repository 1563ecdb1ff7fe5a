/*
 * Turns a list of script parameters into one camera target: the derived classes collect usable
 * positions in Targets, and FocusCameraBase::OnEnter averages them and moves or snaps the camera.
 */
#include "play/GraphActions/Common/CameraFocusActions.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Tools/DebugBehaviour.h"

using Qor::Common::CameraController;

void FocusCameraBase::OnEnter() {
    const std::vector<glm::vec3> targets = Targets();
    if (targets.empty()) {
        DebugBehaviour::LogWarning(typeName() + ": no object or position to focus on in state " +
                                   (state() ? state()->name() : std::string()) + "; going on");
        return Finish();
    }
    // The plain mean, so a target listed twice counts twice: (0,0,0) and (4,0,2) give (2,0,1).
    glm::vec3 mean(0.0f);
    for (const glm::vec3& p : targets) mean += p;
    mean /= static_cast<float>(targets.size());
    if (Duration <= 0.0f) {
        CameraController::SnapCameraTo(mean, Zoom());
        return Finish();
    }
    // The move may end after this machine is gone: its end then goes nowhere.
    std::weak_ptr<engine::detail::LifeToken> life = machine()->life();
    CameraController::MoveCameraTo(mean, Duration, Zoom(), [this, life] {
        // The token is checked before active(), because that call reads this action, which may be
        // gone with its machine. active() then covers an action whose state was left during the
        // move.
        auto alive = life.lock();
        if (alive && alive->alive && active()) Finish();
    });
}

void FocusCameraOnObjects::Reset() {
    FocusCameraBase::Reset();
    GameObjects.assign(1, {});
    ZoomPercentage = 1.0f;
}

std::vector<glm::vec3> FocusCameraOnObjects::Targets() const {
    std::vector<glm::vec3> out;
    for (const auto& param : GameObjects)
        if (engine::GameObject* go = Get(param).get()) out.push_back(go->transform()->position());
    return out;
}

void FocusCameraOnWorldPositions::Reset() {
    FocusCameraBase::Reset();
    Positions.assign(1, {});
    ZoomPercentage = 1.0f;
}

std::vector<glm::vec3> FocusCameraOnWorldPositions::Targets() const {
    std::vector<glm::vec3> out;
    for (const auto& param : Positions)
        if (IsSet(param)) out.push_back(Get(param));
    return out;
}
