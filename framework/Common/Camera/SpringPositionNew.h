#pragma once
// SpringPositionNew: pulls its object toward a target with a frame-rate independent spring and
// stops (notifying its listeners) once the remaining squared distance falls under a threshold set
// from the distance it started with. The position is not snapped to the target. It can keep the
// scroll bars of a scroll view above it up to date, and tell a scene object by message when done.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIScrollView.h"

namespace Qor::Common {

class SpringPositionNew : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<SpringPositionNew>& t) {
        t.Field("target", &SpringPositionNew::target)
            .Field("strength", &SpringPositionNew::strength)
            .Field("worldSpace", &SpringPositionNew::worldSpace)
            .Field("ignoreTimeScale", &SpringPositionNew::ignoreTimeScale)
            .Field("updateScrollView", &SpringPositionNew::updateScrollView)
            .Field("eventReceiver", &SpringPositionNew::eventReceiver)
            .Field("callWhenFinished", &SpringPositionNew::callWhenFinished);
    }

    /// The spring whose listeners are being called, else null.
    inline static SpringPositionNew* current = nullptr;

    glm::vec3 target{0.0f};
    float strength = 10.0f;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    /// Keeps the scroll bars of the scroll view found above it (at its start) up to date.
    bool updateScrollView = false;
    std::function<void()> onFinished;
    /// When both are set, the end calls the method of that name (registered, without parameters)
    /// on every component of the receiver that has one; a receiver without one is no error.
    engine::Ref<engine::GameObject> eventReceiver;
    std::string callWhenFinished;

    /// The object's spring (added when missing), aimed at `target`; a disabled one restarts.
    static SpringPositionNew* Begin(engine::GameObject* go, const glm::vec3& target, float strength);

    void Start() override;
    void Update() override;

private:
    void Notify();
    float mThreshold = 0.0f;
    engine::Ref<engine::ui::UIScrollView> mSv;
};

}  // namespace Qor::Common
