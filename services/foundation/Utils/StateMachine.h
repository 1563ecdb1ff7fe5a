#pragma once
// A small state machine driven by code: states with optional enter, update and exit actions,
// transitions (from one state, or from any state) tried in the order they were added, and one
// step per Update, which the owner calls once a frame. A plain object for the main thread.
//
//   StateMachine fsm("Door");
//   auto closed = fsm.AddActionState("Closed");
//   auto open = fsm.AddActionState("Open", [] { PlayCreak(); });
//   fsm.AddTransition(closed, open, [&] { return key.turned; });
//   fsm.CurrentState = closed;     // its enter action is not run
//   ... each frame: fsm.Update();

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VelmoraNet::Utils {

class ActionState {
public:
    std::string Name;  ///< for the debug line only; need not be unique
    std::function<void()> ActionEnter;
    std::function<void()> ActionUpdate;
    std::function<void()> ActionExit;
};

enum class TransitionType { Normal = 0, WithDuration = 1 };

/// States are shared: a machine that was Reset keeps its current and previous states alive.
using ActionStatePtr = std::shared_ptr<ActionState>;

class Transition {
public:
    ActionStatePtr ActionStateStart;  ///< none: from any state
    ActionStatePtr ActionStateEnd;
    std::function<bool()> Condition;  ///< Normal transitions
    TransitionType Type = TransitionType::Normal;
    float TransitionDuration = 0.0f;  ///< seconds of game time in the start state, WithDuration only
};

class StateMachine {
public:
    explicit StateMachine(std::string fsmName) : _fsmName(std::move(fsmName)) {}

    ActionStatePtr AddActionState(std::string name, std::function<void()> actionEnter = nullptr,
                                  std::function<void()> actionUpdate = nullptr,
                                  std::function<void()> actionExit = nullptr);

    /// A Normal transition from any state; it never re-enters the state it leads to.
    Transition& AddTransition(ActionStatePtr actionStateEnd, std::function<bool()> condition);
    Transition& AddTransition(ActionStatePtr actionStateStart, ActionStatePtr actionStateEnd,
                              std::function<bool()> condition);
    /// Taken once the machine has been in the start state for the duration (game seconds, counted
    /// by Update from the frame time), when it is the first applicable transition.
    Transition& AddTransition(ActionStatePtr actionStateStart, ActionStatePtr actionStateEnd,
                              float transitionDuration);

    /// One step: the current state's update action, then at most one transition. Does nothing
    /// while disabled or before the owner has set CurrentState.
    void Update();
    /// Empties the state and transition lists and restarts the time in state; the current and
    /// previous states and the flags stay.
    void Reset();

    /// True from a transition until the end of the next update action.
    bool FirstUpdate() const { return _firstUpdate; }
    const std::string& FSMName() const { return _fsmName; }
    const std::vector<ActionStatePtr>& States() const { return _states; }

    ActionStatePtr CurrentState;   ///< set by the owner before the first Update
    ActionStatePtr PreviousState;  ///< start of the last transition taken (none: from any state)
    bool IsDebug = false;          ///< writes "FSM name : from -> to" to the log for each transition
    std::function<void()> OnStateChanged;
    bool Enabled = true;

private:
    bool Applies(const Transition& t) const;

    std::string _fsmName;
    std::vector<ActionStatePtr> _states;
    // Pointers stay valid while the list grows, so AddTransition can hand out references.
    std::vector<std::unique_ptr<Transition>> _transitions;
    bool _firstUpdate = false;
    float _timeInState = 0.0f;  ///< game seconds in the current state, for timed transitions
    std::weak_ptr<ActionState> _timedState;  ///< the state _timeInState counts for
};

}  // namespace VelmoraNet::Utils
