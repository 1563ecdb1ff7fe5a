/*
 * Turns elapsed time into spring and momentum motion through exponential decay, and moves a
 * transform with it. Begin configures and enables the component, then Update picks the clock and
 * calls Step each frame. On arrival the component is disabled before its callback runs.
 */
#include "engine/ui/Spring.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::ui {
namespace {
/// Below this distance the object has arrived (well under a pixel).
constexpr float kArrived = 0.05f;
}  // namespace

float SpringLerp(float strength, float dt) {
    if (dt <= 0.0f || strength <= 0.0f) return 0.0f;
    // Remaining distance shrinks by e^(-strength·dt), and such factors multiply, so two half steps
    // equal one whole step. Strength 10 over 0.1 s closes about 63%.
    return 1.0f - std::exp(-strength * dt);
}

glm::vec2 MomentumStep(glm::vec2& velocity, float damping, float dt) {
    if (dt <= 0.0f) return glm::vec2(0.0f);
    if (damping <= 0.0f) return velocity * dt;
    const float keep = std::exp(-damping * dt);
    // The integral of the decaying velocity, so it must be taken before the velocity is reduced. A
    // speed of 10 with damping 2 over 0.5 s covers about 3.16 and leaves about 3.68.
    const glm::vec2 moved = velocity * (1.0f - keep) / damping;
    velocity *= keep;
    return moved;
}

SpringPosition* SpringPosition::Begin(GameObject* go, glm::vec3 localTarget, float strength) {
    if (!go) return nullptr;
    auto* sp = go->GetComponent<SpringPosition>();
    if (!sp) sp = go->AddComponent<SpringPosition>();
    sp->target_ = localTarget;
    sp->strength_ = strength;
    sp->worldSpace_ = false;
    // Drops an earlier run's callback so it does not fire for the new target; callers set theirs
    // after Begin.
    sp->onFinished = nullptr;
    sp->setEnabled(true);
    return sp;
}

void SpringPosition::Stop(GameObject* go) {
    if (!go) return;
    if (auto* sp = go->GetComponent<SpringPosition>()) sp->setEnabled(false);
}

bool SpringPosition::Step(float dt) {
    Transform* t = transform();
    const glm::vec3 from = worldSpace_ ? t->position() : t->localPosition();
    glm::vec3 to = from + (target_ - from) * SpringLerp(strength_, dt);
    const bool arrived = glm::length(target_ - to) < kArrived;
    // Exponential decay only approaches the target, so the last bit is snapped.
    if (arrived) to = target_;
    if (worldSpace_) t->setPosition(to);
    else t->setLocalPosition(to);
    return arrived;
}

void SpringPosition::Update() {
    const float dt = ignoreTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!Step(dt)) return;
    setEnabled(false);
    if (onFinished) {
        // Run from a local, so the callback may start a new spring and set onFinished without
        // destroying the function being executed.
        auto fn = std::move(onFinished);
        onFinished = nullptr;
        fn();
    }
}

}  // namespace engine::ui
