/*
 * Moves an object a fraction of the remaining way to its target each frame, then notifies
 * listeners and disables itself when close enough. Begin reuses the object's existing spring, so a
 * new target redirects the pull instead of adding a second one.
 */
#include "framework/Common/Camera/SpringPositionNew.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Spring.h"

namespace Qor::Common {

SpringPositionNew* SpringPositionNew::Begin(engine::GameObject* go, const glm::vec3& target, float strength) {
    if (!go) return nullptr;
    SpringPositionNew* spring = go->GetComponent<SpringPositionNew>();
    if (!spring) spring = go->AddComponent<SpringPositionNew>();
    spring->target = target;
    spring->strength = strength;
    // Drops the previous caller's listener, so a redirected pull doesn't report to it.
    spring->onFinished = nullptr;
    if (!spring->enabled()) {
        // Zero makes the next Update measure the threshold afresh; a spring still running keeps
        // the one it has.
        spring->mThreshold = 0.0f;
        spring->setEnabled(true);
    }
    return spring;
}

namespace {

/// Calls the registered method `name` without parameters on every component of `receiver` that has one.
void SendMessageToComponents(engine::GameObject& receiver, const std::string& name) {
    std::vector<engine::Component*> components;  // a method may add or remove components
    for (const auto& c : receiver.components())
        if (c->IsAlive()) components.push_back(c.get());
    for (engine::Component* c : components) {
        const engine::assets::TypeInfo* type = engine::assets::Registry::FindType(typeid(*c));
        const engine::assets::MethodInfo* method = type ? type->FindMethod(name) : nullptr;
        if (method && method->parameters.empty()) method->call(type->FromRoot(c), nullptr);
    }
}

}  // namespace

void SpringPositionNew::Start() {
    if (updateScrollView) mSv = GetComponentInParent<engine::ui::UIScrollView>();
}

void SpringPositionNew::Update() {
    const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    engine::Transform* t = transform();
    const glm::vec3 pos = worldSpace ? t->position() : t->localPosition();
    const float factor = worldSpace ? 0.001f : 0.00001f;
    glm::vec3 d = target - pos;
    // In world space a start 10 units away gives 100 × 0.001 = 0.1, so the pull ends about 0.32
    // units short. Starting on the target leaves the threshold at 0, and the test below ends the
    // pull in the same frame.
    if (mThreshold == 0.0f) mThreshold = glm::dot(d, d) * factor;
    const glm::vec3 next = pos + d * engine::ui::SpringLerp(strength, dt);
    if (worldSpace)
        t->setPosition(next);
    else
        t->setLocalPosition(next);
    d = target - next;
    if (mThreshold >= glm::dot(d, d)) {
        Notify();
        setEnabled(false);
    }
    if (mSv) mSv->UpdateScrollbars(true);
}

void SpringPositionNew::Notify() {
    current = this;
    if (auto fn = std::move(onFinished)) {
        // The listener is moved out and the field emptied before the call, so it runs once and may
        // install a new listener.
        onFinished = nullptr;
        fn();
    }
    if (eventReceiver && !callWhenFinished.empty()) SendMessageToComponents(*eventReceiver, callWhenFinished);
    current = nullptr;
}

}  // namespace Qor::Common
