#pragma once
// Machine: a named state machine with variables, states, global transitions (taken from any state)
// and a start state. Usually held by a MachineComponent on a game object; an action may also own
// one as a sub-machine and step it itself.
//
// Events. An event sent to a running machine is handled at once, unless the machine is inside one
// of its actions' hooks (entering, updating, exiting, or handling an event): then it waits until
// that pass over the state's actions ends. So an event sent from OnEnter is handled after the
// whole entry, and the rest of the state's actions still enter. The global transitions are tried
// first, then the active state's, each in declared order; a machine with no transition for an
// event ignores it, as do machines that are not running or are disabled. After an entry's own
// events, a state whose entered actions have all finished takes "FINISHED".

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/detail/LifeToken.h"
#include "engine/fsm/Events.h"
#include "engine/fsm/State.h"
#include "engine/fsm/Variable.h"

namespace engine::fsm {

class MachineComponent;

/// What `Machine::RestoreActiveState` did.
enum class RestoreResult {
    Stopped,        ///< no saved state: the machine stays stopped
    Restored,       ///< the saved state is the start state (found by name at the saved index)
    IndexMismatch,  ///< found by name at another index (the machine changed since the save)
    StateNotFound   ///< no state of that name: the start state is unchanged
};

class Machine {
public:
    explicit Machine(std::string name = "FSM");
    /// A copy of the definition and the variables' current values; not started, owned by nothing.
    Machine(const Machine& other);
    Machine& operator=(const Machine&) = delete;
    ~Machine();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- variables (names are unique in a machine) ---
    /// Declares an unset variable; null (and an error in the log) when the name is taken.
    Variable* AddVariable(std::string name, VariableType type, bool isArray = false);
    /// Declares a variable like `declared` (name, kind, value).
    Variable* AddVariable(const Variable& declared);
    template <VariableValue T>
    Variable* AddVariable(std::string name, T value) {
        Variable* v = AddVariable(std::move(name), VariableKind<T>::type);
        if (v) v->Set(std::move(value));
        return v;
    }
    const std::deque<Variable>& variables() const { return variables_; }
    Variable* variable(std::size_t index) { return index < variables_.size() ? &variables_[index] : nullptr; }
    Variable* FindVariable(std::string_view name);
    /// The variable of that name and kind; null when there is none.
    Variable* FindVariable(VariableType type, std::string_view name, bool isArray = false);
    /// The variables of a kind in declaration order (scalars, or with `arrays` the lists).
    std::vector<Variable*> Variables(VariableType type, bool arrays = false);
    /// The reference of the named variable of that kind.
    std::optional<VarRef> FindRef(std::string_view name, VariableType type, bool isArray) const;
    /// A param bound to this machine's variable of that name; unset, with an error in the log, when
    /// the machine has no variable of that name and kind.
    template <class T>
    Param<T> Bind(std::string_view name) const {
        if (auto ref = FindRef(name, ParamKind<T>::type, ParamKind<T>::isArray)) return Param<T>::Bound(*ref);
        LogMissingVariable(name, ParamKind<T>::type, ParamKind<T>::isArray);
        return {};
    }
    /// The variable a reference names, of the expected kind; null otherwise.
    Variable* Lookup(VarRef ref, VariableType type, bool isArray) const;

    // --- states ---
    /// Adds a state at the end; the first state added becomes the start state.
    State& AddState(std::string name);
    std::size_t stateCount() const { return states_.size(); }
    State* state(int index) const;
    State* FindState(std::string_view name) const;
    const std::vector<std::unique_ptr<State>>& states() const { return states_; }
    const std::vector<Transition>& globalTransitions() const { return globalTransitions_; }
    void AddGlobalTransition(EventId event, const State& target);
    State* startState() const { return state(startState_); }
    void SetStartState(const State& state);
    /// False (nothing changes) when there is no state of that name.
    bool SetStartState(std::string_view name);

    // --- running ---
    /// Runs OnCreate of the actions that have not had it (the owner calls it once the machine is
    /// complete; Start calls it too).
    void CreateActions();
    /// Enters the start state. Nothing happens while the machine is running.
    void Start();
    /// Exits the active state; the machine then counts as finished, and events sent by it after a
    /// delay are cancelled.
    void Stop();
    void Restart();
    bool HasStarted() const { return started_; }
    bool IsFinished() const { return finished_; }
    bool IsRunning() const { return started_ && !finished_; }
    /// A disabled machine is not updated and ignores events. With restart-on-enable, disabling
    /// stops it and enabling starts it again from its start state.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool restartOnEnable() const { return restartOnEnable_; }
    void SetRestartOnEnable(bool value) { restartOnEnable_ = value; }

    State* activeState() const { return state(active_); }
    /// "" when there is no active state.
    const std::string& activeStateName() const;
    /// Position of the active state in the list of states; -1 when there is none.
    int activeStateIndex() const { return active_; }

    // --- events ---
    void SendEvent(EventId event);
    /// Sends the event of that name; an event no machine knows is ignored.
    void SendEvent(std::string_view eventName);
    /// Sends to a target seen from this machine (Self is this machine).
    void SendEvent(const EventTarget& target, EventId event);
    DelayedEvent SendEventDelayed(EventId event, float seconds);
    DelayedEvent SendEventDelayed(const EventTarget& target, EventId event, float seconds);

    // --- stepping: the component calls these once a frame; an owner of a sub-machine calls them ---
    void Update();
    void LateUpdate();
    void FixedUpdate();

    // --- owner ---
    /// The object of the machine's component, or of its parent machine.
    GameObject* owner() const;
    MachineComponent* component() const { return component_; }
    /// The machine that owns this one as a sub-machine; null for a component's machine.
    Machine* parent() const { return parent_; }
    void SetParent(Machine* parent) { parent_ = parent; }
    /// The component that runs this machine or its nearest parent (for routines); may be null.
    MachineComponent* host() const;
    GameObject* Resolve(const ObjectRef& ref) const;

    // --- save and restore ---
    /// Stops the machine and makes the saved state its start state, found by name; `index` is the
    /// state's saved position, used as a check. An empty name leaves the machine stopped.
    RestoreResult RestoreActiveState(std::string_view stateName, int index);

    /// Replaces the definition (variables, states, transitions, start state, name) with a copy of
    /// `source`'s; the machine is stopped first. Its owner and enabled flag stay.
    void CopyDefinitionFrom(const Machine& source);

    /// After Instantiate: references of actions and variables into the copied tree point at the copies.
    void RemapReferences(const CloneMap& map);

    /// Watched by delayed events and broadcasts, so a destroyed machine is skipped.
    const std::shared_ptr<engine::detail::LifeToken>& life() const { return life_; }

private:
    friend class MachineComponent;
    friend class Action;
    friend class State;

    void LogMissingVariable(std::string_view name, VariableType type, bool isArray) const;
    void RunPass(unsigned flag, void (Action::*hook)());
    void Pump();
    void HandleEvent(EventId event, int& transitions);
    void EnterActive();
    void ExitActive();
    bool AllFinished() const;
    void OnActionFinished();

    std::string name_;
    std::deque<Variable> variables_;  // a deque: variables keep their address as more are added
    std::vector<std::unique_ptr<State>> states_;
    std::vector<Transition> globalTransitions_;
    int startState_ = -1;

    int active_ = -1;
    bool started_ = false;
    bool finished_ = false;
    bool enabled_ = true;
    bool restartOnEnable_ = false;
    bool stoppedByDisable_ = false;

    // Event handling: events wait in `queue_` while a pass over the actions runs.
    bool busy_ = false;
    bool finishCheck_ = false;
    std::uint32_t serial_ = 0;  ///< changes at every entry and exit, so a pass can tell it was overtaken
    std::vector<EventId> queue_;
    std::size_t queueHead_ = 0;

    MachineComponent* component_ = nullptr;
    Machine* parent_ = nullptr;
    std::shared_ptr<engine::detail::LifeToken> life_;
};

/// The machines of an object, in component order (for inspection and the save).
std::vector<Machine*> MachinesOf(const GameObject& object);

}  // namespace engine::fsm
