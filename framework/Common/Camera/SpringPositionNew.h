#pragma once
// SpringPositionNew: pulls its object toward a target with a frame-rate independent spring and
// stops (notifying its listeners) once the remaining squared distance falls under a threshold set
// from the distance it started with. The position is not snapped to the target.

#include <functional>

#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Qor::Common {

class SpringPositionNew : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<SpringPositionNew>& t) {
        t.Field("target", &SpringPositionNew::target)
            .Field("strength", &SpringPositionNew::strength)
            .Field("worldSpace", &SpringPositionNew::worldSpace)
            .Field("ignoreTimeScale", &SpringPositionNew::ignoreTimeScale);
    }

    /// The spring whose listeners are being called, else null.
    inline static SpringPositionNew* current = nullptr;

    glm::vec3 target{0.0f};
    float strength = 10.0f;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    std::function<void()> onFinished;

    /// The object's spring (added when missing), aimed at `target`; a disabled one restarts.
    static SpringPositionNew* Begin(engine::GameObject* go, const glm::vec3& target, float strength);

    void Update() override;

private:
    void Notify();
    float mThreshold = 0.0f;
};

}  // namespace Qor::Common
