/*
 * Runs a state machine one step at a time. States and transitions are registered first; an Update
 * then runs the current state's update action, advances the time in state and takes the first
 * transition that applies. Taking one runs the exit action, the change callback and the enter
 * action in that order, within the same call. The time in state feeds the timed transitions and
 * restarts when the state changes.
 */
#include "services/foundation/Utils/StateMachine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace VelmoraNet::Utils {

ActionStatePtr StateMachine::AddActionState(std::string name, std::function<void()> actionEnter,
                                            std::function<void()> actionUpdate,
                                            std::function<void()> actionExit) {
    auto state = std::make_shared<ActionState>(
        ActionState{std::move(name), std::move(actionEnter), std::move(actionUpdate), std::move(actionExit)});
    _states.push_back(state);
    return state;
}

Transition& StateMachine::AddTransition(ActionStatePtr actionStateEnd, std::function<bool()> condition) {
    return AddTransition(nullptr, std::move(actionStateEnd), std::move(condition));
}

Transition& StateMachine::AddTransition(ActionStatePtr actionStateStart, ActionStatePtr actionStateEnd,
                                        std::function<bool()> condition) {
    auto t = std::make_unique<Transition>();
    t->ActionStateStart = std::move(actionStateStart);
    t->ActionStateEnd = std::move(actionStateEnd);
    t->Condition = std::move(condition);
    _transitions.push_back(std::move(t));
    return *_transitions.back();
}

Transition& StateMachine::AddTransition(ActionStatePtr actionStateStart, ActionStatePtr actionStateEnd,
                                        float transitionDuration) {
    Transition& t = AddTransition(std::move(actionStateStart), std::move(actionStateEnd), nullptr);
    t.Type = TransitionType::WithDuration;
    t.TransitionDuration = transitionDuration;
    return t;
}

bool StateMachine::Applies(const Transition& t) const {
    // With no start state, a transition is skipped while its end state is current; otherwise a
    // condition that stays true would re-enter that state at each Update.
    const bool startMatches = t.ActionStateStart ? t.ActionStateStart == CurrentState
                                                 : t.ActionStateEnd != CurrentState;
    if (!startMatches) return false;  // the condition is not even asked
    if (t.Type == TransitionType::WithDuration) return _timeInState >= t.TransitionDuration;
    return t.Condition && t.Condition();
}

void StateMachine::Update() {
    if (!Enabled || !CurrentState) return;
    if (CurrentState->ActionUpdate) CurrentState->ActionUpdate();
    // Cleared after the update action, so that the action itself can still see FirstUpdate() as
    // true.
    _firstUpdate = false;
    // The owner may have set CurrentState itself: the time counts from then.
    if (_timedState.lock() != CurrentState) {
        _timedState = CurrentState;
        _timeInState = 0.0f;
    }
    // The current frame counts at once: with frames of 0.25 s, a 0.5 s transition is taken in the
    // second Update after entry.
    _timeInState += engine::Time::deltaTime();

    // First match wins; the loop ends with the one transition taken.
    for (const auto& entry : _transitions) {
        if (!Applies(*entry)) continue;
        // Copied first: an action may Reset the machine, which frees the transition.
        ActionStatePtr start = entry->ActionStateStart;
        ActionStatePtr end = entry->ActionStateEnd;
        if (IsDebug)
            engine::Log::Info("FSM " + _fsmName + " : " + CurrentState->Name + " -> " + (end ? end->Name : ""));
        if (CurrentState->ActionExit) CurrentState->ActionExit();
        PreviousState = std::move(start);
        CurrentState = std::move(end);
        // The new state is fully in place before the callback and the enter action run, so both
        // see it through CurrentState.
        _firstUpdate = true;
        _timeInState = 0.0f;
        _timedState = CurrentState;
        if (OnStateChanged) OnStateChanged();
        if (CurrentState && CurrentState->ActionEnter) CurrentState->ActionEnter();
        // Leaving at once also keeps the loop off a list that an action may have emptied through
        // Reset.
        return;
    }
}

void StateMachine::Reset() {
    _states.clear();
    _transitions.clear();
    _timeInState = 0.0f;
}

}  // namespace VelmoraNet::Utils
