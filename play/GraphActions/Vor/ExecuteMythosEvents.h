#pragma once
// ExecuteMythosEvents: the Mythos phase's loop. After 0.1 s it draws at most one mythos event
// (when no queued event blocks it), then runs the queued events one after the other, highest
// priority first: a drawn event's cost is spent when its run begins, and its object goes when
// its run ends. Finishes when the queue is empty.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fsm/Action.h"
#include "play/Vor/Mythos/Vor_MythosEvent.h"

class ExecuteMythosEvents : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<ExecuteMythosEvents>&) {}

    void OnEnter() override;
    void OnExit() override;

    /// Whether the event being run was found stuck (asked when the player ends the Mythos phase);
    /// false while none runs.
    static bool DidErrorOccur();

    /// The event being run; reads null between runs and once its object is gone (a game ended).
    inline static engine::Ref<Vor_MythosEvent> s_currentEvent;

private:
    engine::Routine Loop();
    /// A new object running the drawn event's machine, queued.
    static Vor_MythosEvent* QueueDrawnEvent(MythosEventModel* model);

    engine::RoutineHandle _loop;
};
