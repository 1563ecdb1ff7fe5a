#pragma once
// Restarting another machine, and waiting until another machine has finished.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/MachineComponent.h"

/// Starts `FsmToRestart` again when it has not started or has finished; a running one gets "START".
class RestartFSM : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<RestartFSM>& t) { t.Field("FsmToRestart", &RestartFSM::FsmToRestart); }
    void OnEnter() override;

    engine::Ref<engine::fsm::MachineComponent> FsmToRestart;
};

/// Holds its state until the first machine of `FsmToYieldOn` has finished (or is gone).
class WaitForFSM : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<WaitForFSM>& t) { t.Field("FsmToYieldOn", &WaitForFSM::FsmToYieldOn); }
    void OnEnter() override;
    void OnUpdate() override;

    engine::fsm::GameObjectParam FsmToYieldOn;

private:
    engine::Ref<engine::fsm::MachineComponent> _fsm;
};
