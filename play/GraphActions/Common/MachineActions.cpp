/*
 * Two actions act on a machine held by another component: one restarts it and finishes at once,
 * the other looks it up on entry and polls it on update until it ends.
 */
#include "play/GraphActions/Common/MachineActions.h"

#include "engine/core/GameObject.h"

void RestartFSM::OnEnter() {
    if (engine::fsm::MachineComponent* c = FsmToRestart.get()) {
        engine::fsm::Machine& m = c->machine();
        if (!m.HasStarted() || m.IsFinished()) m.Start();
        else m.SendEvent(engine::fsm::EventId::Get("START"));
    }
    Finish();
}

void WaitForFSM::OnEnter() {
    if (!IsSet(FsmToYieldOn)) return Finish();
    engine::GameObject* go = Get(FsmToYieldOn).get();
    // Stays null when the object is gone or has no machine; the next OnUpdate then finishes.
    _fsm = engine::Ref<engine::fsm::MachineComponent>(go ? go->GetComponent<engine::fsm::MachineComponent>() : nullptr);
}

void WaitForFSM::OnUpdate() {
    if (!IsSet(FsmToYieldOn) || !_fsm || _fsm->machine().IsFinished()) Finish();
}
