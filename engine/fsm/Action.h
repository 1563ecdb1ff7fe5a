#pragma once
// Action: one step of a state. The machine enters an action when its state becomes active, updates
// it every frame while it is active and unfinished (only the update kinds it overrides), and exits
// it when the state is left. An action ends its work with Finish(); a state whose enabled actions
// have all finished takes "FINISHED". Action instances belong to their state and persist across
// entries, so they may keep progress between visits.
//
//   class AddScore final : public engine::fsm::Action {
//   public:
//       engine::fsm::IntParam score;   // bound to a variable in the file: {"var": "score"}
//       engine::fsm::IntParam amount = 1;
//       void OnEnter() override { Set(score, Get(score) + Get(amount)); Finish(); }
//   };
//   // registered with its fields: see ActionRegistry.h

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Routine.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Events.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/Targets.h"

namespace engine::assets {
class TypeInfo;
}

namespace engine::fsm {

class Machine;
class State;
class MachineComponent;

class Action {
public:
    /// Actions are described to the asset registry as objects of this root type.
    using DescribedRoot = Action;

    Action() = default;
    /// A copy keeps the fields and the enabled flag; it belongs to no state until added to one.
    Action(const Action& other);
    Action& operator=(const Action&) = delete;
    virtual ~Action() = default;

    // --- hooks ---
    /// The authoring defaults of the fields; runs once when the action is made, before its fields are read.
    virtual void Reset() {}
    /// Once per instance, when its machine is made ready to run: a scene machine when its component
    /// wakes, a machine made from a template or as a sub-machine when it is made, any other at its
    /// first start. Never on a template's own definition, which does not run.
    virtual void OnCreate() {}
    virtual void OnEnter() {}
    /// Overriding an update hook is what asks for it; the base version opts out when first called.
    virtual void OnUpdate() { wants_ &= ~kWantsUpdate; }
    virtual void OnLateUpdate() { wants_ &= ~kWantsLateUpdate; }
    virtual void OnFixedUpdate() { wants_ &= ~kWantsFixedUpdate; }
    virtual void OnExit() {}
    /// Every event that reaches the machine while this action's state is active, before the
    /// transition is looked up.
    virtual void OnEvent(EventId /*event*/) {}
    /// An authoring problem ("EndCutscene is Invalid"), or "" when there is none. Checked when a
    /// file loads (a warning); never during play.
    virtual std::string ErrorCheck() const { return {}; }

    // --- state ---
    /// Ends this action's work for the current entry of its state.
    void Finish();
    bool finished() const { return finished_; }
    /// Disabled actions are skipped: not entered, not updated, not waited for.
    bool enabled() const { return enabled_; }
    void setEnabled(bool value) { enabled_ = value; }
    /// Entered and not yet exited (its state is the active one).
    bool active() const { return entered_; }

    /// The registered type name ("SendRandomEvent"); the C++ name for unregistered types.
    const std::string& typeName() const;
    /// The type's description (fields, copying); set when the action is added to a state.
    const assets::TypeInfo* typeInfo() const { return type_; }

    /// The machine, state and object this action belongs to (null before it is added to a state).
    Machine* machine() const { return machine_; }
    State* state() const;
    GameObject* owner() const;

    // --- params ---
    /// The param's value: its literal, its variable's value, or T{} when unset or the variable is missing.
    template <class T>
    T Get(const Param<T>& param) const;
    /// Writes back to the param's variable; a literal param keeps the value itself.
    template <class T>
    void Set(Param<T>& param, const std::type_identity_t<T>& value);
    /// The param refers to a variable that exists and has the param's kind.
    template <class T>
    bool IsBound(const Param<T>& param) const {
        return Lookup(param) != nullptr;
    }
    /// The param has a value to give: a literal, or a bound variable.
    template <class T>
    bool IsSet(const Param<T>& param) const {
        return param.IsLiteral() || IsBound(param);
    }
    template <class T>
    Variable* Lookup(const Param<T>& param) const;

    // --- events and objects ---
    /// Sends the event to this action's machine; an unset event sends nothing.
    void SendEvent(EventId event) const;
    void SendEvent(const EventTarget& target, EventId event) const;
    /// Sends after `seconds` of game time; the handle says when it went, and can cancel it.
    DelayedEvent SendEventDelayed(EventId event, float seconds) const;
    DelayedEvent SendEventDelayed(const EventTarget& target, EventId event, float seconds) const;
    /// The object the reference names (null when it names nothing).
    GameObject* Resolve(const ObjectRef& ref) const;

    /// Runs a routine on the machine's component (see Behaviour::StartCoroutine).
    RoutineHandle StartCoroutine(Routine routine) const;

private:
    friend class Machine;
    friend class State;
    static constexpr unsigned kWantsUpdate = 1, kWantsLateUpdate = 2, kWantsFixedUpdate = 4;

    Variable* LookupRef(VarRef ref, VariableType type, bool isArray) const;

    Machine* machine_ = nullptr;
    int stateIndex_ = -1;
    const assets::TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool entered_ = false;
    bool finished_ = false;
    bool created_ = false;
    unsigned wants_ = kWantsUpdate | kWantsLateUpdate | kWantsFixedUpdate;
};

template <class T>
Variable* Action::Lookup(const Param<T>& param) const {
    if (!param.IsVariable()) return nullptr;
    return LookupRef(param.ref(), ParamKind<T>::type, ParamKind<T>::isArray);
}

template <class T>
T Action::Get(const Param<T>& param) const {
    if (param.IsVariable()) {
        const Variable* v = Lookup(param);
        return v ? detail::ReadVariable<T>(*v) : T{};
    }
    return param.literal();
}

template <class T>
void Action::Set(Param<T>& param, const std::type_identity_t<T>& value) {
    if (param.IsVariable()) {
        if (Variable* v = Lookup(param)) detail::WriteVariable(*v, value);
        return;
    }
    param.SetLiteral(value);
}

}  // namespace engine::fsm
