#include "framework/StateMachine/StateMachineEngine.h"

#include "engine/core/Log.h"

void StateMachineEngine::LogError(const std::string& message) { engine::Log::Error(message); }

void StateMachineEngine::Request(StateMapping& target) {
    if (isInTransition_) {
        pending_.push_back(&target);  // after the running transition; see the header
        return;
    }
    if (&target == currentState) return;
    pending_.push_back(&target);
    StartCoroutine(CoroutineTransitions());
}

engine::Routine StateMachineEngine::CoroutineTransitions() {
    isInTransition_ = true;
    while (!pending_.empty()) {
        StateMapping* target = pending_.front();
        pending_.pop_front();
        if (target == currentState) continue;
        if (currentState) {
            if (engine::Routine exit = currentState->Exit(); exit) co_await std::move(exit);
        }
        currentState = target;
        if (engine::Routine enter = currentState->Enter(); enter) co_await std::move(enter);
    }
    isInTransition_ = false;
}

void StateMachineEngine::Update() {
    if (currentState && !isInTransition_) currentState->Update();
}

void StateMachineEngine::LateUpdate() {
    if (currentState && !isInTransition_) currentState->LateUpdate();
}

void StateMachineEngine::FixedUpdate() {
    if (currentState) currentState->FixedUpdate();
}
