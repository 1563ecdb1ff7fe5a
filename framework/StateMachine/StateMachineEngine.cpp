#include "framework/StateMachine/StateMachineEngine.h"

#include "engine/core/Log.h"

void StateMachineEngine::LogError(const std::string& message) { engine::Log::Error(message); }

void StateMachineEngine::Request(StateMapping& target) {
    if (isInTransition()) {
        pending_.push_back(&target);  // after the running transition; see the header
        return;
    }
    // A transition stopped with its object never ran its end: its queued changes went with it.
    isInTransition_ = false;
    pending_.clear();
    if (&target == currentState) return;
    pending_.push_back(&target);
    transition_ = {};  // changes asked for inside the first step queue behind it
    const std::uint64_t generation = generation_;
    engine::RoutineHandle started = StartCoroutine(CoroutineTransitions(generation));
    if (!started) pending_.clear();  // inactive object: nothing ran
    // Unless its first step made new states (and maybe started their own transition).
    if (generation == generation_) transition_ = started;
}

void StateMachineEngine::EndTransitionForNewStates() {
    ++generation_;
    if (isInTransition()) {
        if (stateLookup) retired_.push_back(std::move(*stateLookup));  // map nodes keep their addresses
        StopCoroutine(transition_);
    } else {
        retired_.clear();
    }
    transition_ = {};
    isInTransition_ = false;
    pending_.clear();
}

engine::Routine StateMachineEngine::CoroutineTransitions(std::uint64_t generation) {
    // After every handler and every wait: Initialize may have made new states meanwhile.
    const auto current = [this, generation] { return generation == generation_; };
    isInTransition_ = true;
    while (current() && !pending_.empty()) {
        StateMapping* target = pending_.front();
        pending_.pop_front();
        if (target == currentState) continue;
        if (currentState) {
            engine::Routine exit = currentState->Exit();
            if (!current()) co_return;
            if (exit) co_await std::move(exit);
            if (!current()) co_return;
        }
        currentState = target;
        engine::Routine enter = currentState->Enter();
        if (!current()) co_return;
        if (enter) co_await std::move(enter);
    }
    if (current()) isInTransition_ = false;
}

void StateMachineEngine::Update() {
    if (!isInTransition()) retired_.clear();
    if (currentState && !isInTransition()) currentState->Update();
}

void StateMachineEngine::LateUpdate() {
    if (currentState && !isInTransition()) currentState->LateUpdate();
}

void StateMachineEngine::FixedUpdate() {
    if (currentState) currentState->FixedUpdate();
}
