#pragma once
// A state of a machine: a name, its actions in order, and its transitions by event name, tried in
// declared order (first match wins). States are addressed by their index in the machine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fsm/Action.h"
#include "engine/fsm/EventId.h"
#include "engine/assets/Registry.h"

namespace engine::fsm {

class Machine;

struct Transition {
    EventId event;
    int target = -1;  ///< index of the state it leads to
};

class State {
public:
    const std::string& name() const { return name_; }
    /// Position in the machine's list of states.
    int index() const { return index_; }
    Machine& machine() const { return *machine_; }

    /// The actions in order. Do not store the pointers past the machine's life.
    const std::vector<std::unique_ptr<Action>>& actions() const { return actions_; }
    Action* action(std::size_t i) const { return i < actions_.size() ? actions_[i].get() : nullptr; }

    /// Adds an action of type T at the end (its Reset runs first). Not while the state is active.
    template <class T, class... A>
    T* AddAction(A&&... args) {
        auto action = std::make_unique<T>(std::forward<A>(args)...);
        action->Reset();
        T* raw = action.get();
        Adopt(std::move(action), assets::Registry::Of<T>());
        return raw;
    }
    /// Adds an action made elsewhere (the loader; its Reset has run); null when the state is active.
    Action* AddAction(std::unique_ptr<Action> action, const assets::TypeInfo& type);

    const std::vector<Transition>& transitions() const { return transitions_; }
    void AddTransition(EventId event, const State& target);
    /// The target of the first transition on `event`; -1 when there is none.
    int TransitionTarget(EventId event) const {
        for (const Transition& t : transitions_)
            if (t.event == event) return t.target;
        return -1;
    }

private:
    friend class Machine;
    State(Machine& machine, std::string name, int index) : name_(std::move(name)), index_(index), machine_(&machine) {}
    Action* Adopt(std::unique_ptr<Action> action, const assets::TypeInfo& type);

    std::string name_;
    int index_;
    Machine* machine_;
    std::vector<std::unique_ptr<Action>> actions_;
    std::vector<Transition> transitions_;
};

}  // namespace engine::fsm
