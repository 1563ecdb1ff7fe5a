#pragma once
// RunFSM: runs a template as a sub-machine of this machine for as long as its state is active.
// The sub-machine is made with the action; each entry applies the template's overrides, enables
// it and starts it when it has not started; every update kind steps it by one; events that reach
// this machine are passed on to it; leaving the state stops it. The state holds until the
// sub-machine has finished, then `finishEvent` is sent.

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Template.h"

class RunFSM : public engine::fsm::Action {
public:
    RunFSM() = default;
    /// A copy has the fields; its own sub-machine comes with its creation.
    RunFSM(const RunFSM& other);

    static void Describe(engine::assets::TypeBuilder<RunFSM>& t);

    void Reset() override;
    void OnCreate() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnEvent(engine::fsm::EventId event) override;
    void OnExit() override;

    engine::fsm::TemplateControl fsmTemplateControl;
    /// Receives the template control's id on each entry (when set).
    engine::fsm::IntParam storeID;
    engine::fsm::EventId finishEvent;

    /// The sub-machine; null when the control holds no template that loads.
    engine::fsm::Machine* RunMachine() const { return runFsm.get(); }

protected:
    /// When there is no sub-machine or it has finished: sends `finishEvent` and finishes.
    virtual void CheckIfFinished();

    std::unique_ptr<engine::fsm::Machine> runFsm;

private:
    void Step(void (engine::fsm::Machine::*update)());
};
