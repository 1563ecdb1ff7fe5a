/*
 * Hosts a nested machine owned by runFsm and relays this action's lifecycle calls to it. OnCreate
 * builds it, and OnEnter must prepare and start it before the update calls step it. After the
 * start and after each step CheckIfFinished decides whether the outer state may go on.
 */
#include "play/GraphActions/Common/RunFSM.h"

#include "engine/fsm/Authoring.h"

// Leaves runFsm null, as a unique_ptr cannot be copied. A new field must be added to this list by
// hand, or copies lose it.
RunFSM::RunFSM(const RunFSM& other)
    : Action(other),
      fsmTemplateControl(other.fsmTemplateControl),
      storeID(other.storeID),
      finishEvent(other.finishEvent) {}

void RunFSM::Describe(engine::assets::TypeBuilder<RunFSM>& t) {
    t.Field("fsmTemplateControl", &RunFSM::fsmTemplateControl)
        .Field("storeID", &RunFSM::storeID)
        .Field("finishEvent", &RunFSM::finishEvent);
}

void RunFSM::Reset() {
    fsmTemplateControl = {};
    storeID = {};
    finishEvent = {};
}

void RunFSM::OnCreate() {
    const auto& source = fsmTemplateControl.source;
    // Without a template runFsm stays null, and OnEnter goes straight to CheckIfFinished, which
    // counts that as finished.
    if (!machine() || (!source.HasPath() && !source.IsLoaded())) return;
    runFsm = fsmTemplateControl.CreateSubMachine(*machine());
}

void RunFSM::OnEnter() {
    if (runFsm) {
        // Overrides go in before Start, so the first state already runs with them.
        engine::fsm::ApplyOverrides(*runFsm, fsmTemplateControl.overrides);
        runFsm->SetEnabled(true);
        if (!runFsm->HasStarted()) runFsm->Start();
        if (IsSet(storeID)) Set(storeID, fsmTemplateControl.ID());
    }
    // A sub-machine can run to its end inside Start; checking here avoids waiting for an update.
    CheckIfFinished();
}

void RunFSM::Step(void (engine::fsm::Machine::*update)()) {
    if (!runFsm) return Finish();
    ((*runFsm).*update)();
    CheckIfFinished();
}

void RunFSM::OnUpdate() { Step(&engine::fsm::Machine::Update); }
void RunFSM::OnLateUpdate() { Step(&engine::fsm::Machine::LateUpdate); }
void RunFSM::OnFixedUpdate() { Step(&engine::fsm::Machine::FixedUpdate); }

void RunFSM::OnEvent(engine::fsm::EventId event) {
    // Names carry no local or global mark here: every event that reaches this machine goes on,
    // except the completion of this machine's own state.
    if (runFsm && event != engine::fsm::EventId::Finished()) runFsm->SendEvent(event);
}

void RunFSM::OnExit() {
    if (runFsm) runFsm->Stop();
}

void RunFSM::CheckIfFinished() {
    if (runFsm && !runFsm->IsFinished()) return;
    SendEvent(finishEvent);
    Finish();
}
