/*
 * Keeps the component lookup in a handle, so an engine not found, or destroyed since, is searched
 * for again on the next call.
 */
#include "framework/StateMachine/StateMachineBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

StateMachineEngine* StateMachineBehaviour::Engine() {
    if (!_stateMachine) _stateMachine = GetComponent<StateMachineEngine>();
    if (!_stateMachine)
        engine::Log::Error("Please make sure StateMachineEngine is also present on any StateMachineBehaviour objects");
    return _stateMachine.get();
}
