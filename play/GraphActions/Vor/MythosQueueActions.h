#pragma once
// Queueing story events and ending the mythos event a machine runs.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"

/// Queues the mythos event component of `StoryEventObject`.
class AddStoryEvent : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<AddStoryEvent>& t) {
        t.Field("StoryEventObject", &AddStoryEvent::StoryEventObject);
    }
    void OnEnter() override;

    engine::fsm::GameObjectParam StoryEventObject;
};

/// Queues the mythos event component of this machine's own object.
class AddThisMythosEvent : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<AddThisMythosEvent>&) {}
    void OnEnter() override;
};

/// Finishes, then stops its own machine, so the Mythos loop moves on to the next event.
class FinishMythosEvent : public engine::fsm::Action {
public:
    static constexpr const char* Description =
        "Finish this Mythos Event. This action is required in order to proceed to the next Mythos event.";

    static void Describe(engine::assets::TypeBuilder<FinishMythosEvent>&) {}
    void OnEnter() override;
};
