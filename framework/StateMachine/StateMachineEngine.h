#pragma once
// StateMachineEngine: a small code-driven state machine for the components of one scene object.
// The states are the values of an enumeration with a name table (engine::EnumNames); each state's
// handlers are bound explicitly by the component that owns the states (see StateMachineBehaviour).
// Every frame the current state's Update runs, after the frame's updates its LateUpdate, unless a
// transition runs; its FixedUpdate runs at each fixed step, during transitions too.
//
// A transition exits the current state and enters the new one, each waiting for the routine its
// handler returns. A change asked for while a transition runs waits for it to end, and is then
// carried out unless its state is the current one by then: overlapping changes never exit a state
// twice or enter one twice. A transition stopped with its object drops the changes it was to make;
// the machine then takes new ones. Initialize during a transition stops it.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "framework/StateMachine/StateMapping.h"

class StateMachineEngine : public engine::Behaviour {
public:
    /// Makes one state (with no handlers) per value of T; the states of an earlier call go.
    template <engine::NamedEnum T>
    void Initialize() {
        EndTransitionForNewStates();
        stateLookup.emplace();
        for (const auto& [value, name] : engine::EnumNames<T>::entries) stateLookup->emplace(Key(value), StateMapping(Key(value)));
        stateType_ = std::type_index(typeid(T));
        currentState = nullptr;
    }

    /// The state's mapping, to bind handlers to; null before Initialize<T> or for another type.
    template <engine::NamedEnum T>
    StateMapping* Mapping(T state) {
        if (!stateLookup || stateType_ != std::type_index(typeid(T))) return nullptr;
        auto it = stateLookup->find(Key(state));
        return it == stateLookup->end() ? nullptr : &it->second;
    }

    /// The current state; none before the first change.
    template <engine::NamedEnum T>
    std::optional<T> GetState() const {
        if (!currentState || stateType_ != std::type_index(typeid(T))) return std::nullopt;
        return static_cast<T>(currentState->state);
    }

    /// Changes to `newState`; nothing when it is the current state. Gives false (and logs the
    /// error) before Initialize and for a value that is no state of the initialized type.
    template <engine::NamedEnum T>
    bool ChangeState(T newState) {
        if (!stateLookup) {
            LogError("States have not been configured, please call initialized before trying to set state");
            return false;
        }
        StateMapping* target = Mapping(newState);
        if (!target) {
            LogError("No state with the name " + engine::EnumToName(newState) +
                     " can be found. Please make sure you are called the correct type the statemachine was "
                     "initialized with");
            return false;
        }
        Request(*target);
        return true;
    }

    /// A transition runs. One whose routine was stopped (its object deactivated) no longer counts.
    bool isInTransition() const { return isInTransition_ && !transition_.WasStopped(); }

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

protected:
    StateMapping* currentState = nullptr;
    std::optional<std::map<std::int64_t, StateMapping>> stateLookup;

private:
    template <class T>
    static std::int64_t Key(T value) {
        return static_cast<std::int64_t>(value);
    }
    static void LogError(const std::string& message);
    void Request(StateMapping& target);
    /// Stops a running transition before the states are made anew; the mappings it still uses
    /// are kept until it has gone.
    void EndTransitionForNewStates();
    engine::Routine CoroutineTransitions(std::uint64_t generation);

    std::type_index stateType_ = std::type_index(typeid(void));
    std::deque<StateMapping*> pending_;
    bool isInTransition_ = false;
    engine::RoutineHandle transition_;
    /// Counts the Initialize calls: a transition of earlier states touches nothing once it changed.
    std::uint64_t generation_ = 0;
    std::vector<std::map<std::int64_t, StateMapping>> retired_;
};
