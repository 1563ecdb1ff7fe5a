#pragma once
// Springs and momentum, frame-rate independent: the same motion whatever the frame times.
//   SpringLerp(strength, dt): the share of the remaining distance a spring closes in dt seconds.
//   MomentumStep: the displacement of a velocity decaying as e^(-damping·t) over dt, decayed in place.
// SpringPosition moves an object's position toward a target with such a spring.

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

/// 1 - e^(-strength·dt), in [0, 1].
float SpringLerp(float strength, float dt);
/// Decays `velocity` (units per second) over `dt` seconds and gives the distance covered.
glm::vec2 MomentumStep(glm::vec2& velocity, float damping, float dt);

class SpringPosition final : public Behaviour {
public:
    static void Describe(assets::TypeBuilder<SpringPosition>& t);

    /// Starts (or retargets) the spring on `go`, adding the component when missing.
    static SpringPosition* Begin(GameObject* go, glm::vec3 localTarget, float strength);
    /// Stops a running spring on `go`, leaving the object where it is.
    static void Stop(GameObject* go);

    glm::vec3 target() const { return target_; }
    void setTarget(glm::vec3 t) { target_ = t; }
    float strength() const { return strength_; }
    void setStrength(float s) { strength_ = s; }
    bool worldSpace() const { return worldSpace_; }
    void setWorldSpace(bool w) { worldSpace_ = w; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void setIgnoreTimeScale(bool v) { ignoreTimeScale_ = v; }

    /// Runs once when the object arrives (then the component disables itself). One-shot: cleared
    /// before it is called.
    std::function<void()> onFinished;

    /// Moves by `dt` seconds; gives true when it arrived.
    bool Step(float dt);
    void Update() override;

private:
    glm::vec3 target_{0.0f};
    float strength_ = 10.0f;
    bool worldSpace_ = false;
    bool ignoreTimeScale_ = true;
};

}  // namespace engine::ui
