#pragma once
// Delay: holds its state for `Seconds`, with board input held back meanwhile (the game controller
// caps that at 2 s). The runtime's delayed "FINISHED" ends it.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"

class Delay : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<Delay>& t) { t.Field("Seconds", &Delay::Seconds); }
    void OnEnter() override;
    void OnUpdate() override;
    /// A delay left early sends nothing into the next state.
    void OnExit() override { _finished.Cancel(); }

    engine::fsm::FloatParam Seconds;

private:
    engine::fsm::DelayedEvent _finished;
};
