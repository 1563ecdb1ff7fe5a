// The machine's definition: variables, states, transitions, copying, and what it is owned by.
#include "engine/fsm/Machine.h"

#include "engine/assets/TypeInfo.h"
#include "engine/core/Log.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/fsm/detail/Runtime.h"

namespace engine::fsm {

Machine::Machine(std::string name) : name_(std::move(name)), life_(std::make_shared<engine::detail::LifeToken>()) {}

// The copy gets its own life token, so destroying one machine does not mark the other as dead.
// Component and parent stay null.
Machine::Machine(const Machine& other) : life_(std::make_shared<engine::detail::LifeToken>()) {
    CopyDefinitionFrom(other);
    enabled_ = other.enabled_;
}

// Holders of the token share ownership of it, so they can still read the flag after the machine is
// gone.
Machine::~Machine() { life_->alive = false; }

void Machine::CopyDefinitionFrom(const Machine& source) {
    // Copying from itself would clear the states before they are read.
    if (&source == this) return;
    // Stopping comes first, while the old states and actions still exist to be exited.
    if (started_ && !finished_) Stop();
    name_ = source.name_;
    // Variable references are indices, so keeping the declaration order lets the bindings in the
    // copied actions resolve here.
    variables_ = source.variables_;
    states_.clear();
    states_.reserve(source.states_.size());
    for (const auto& src : source.states_) {
        State& s = AddState(src->name_);
        // Transitions name their target by state index, so they can be copied as they are: the
        // states are added in the source's order.
        s.transitions_ = src->transitions_;
        for (const auto& a : src->actions_) {
            const assets::TypeInfo* type = a->type_;
            // The type info makes the copy, since the concrete action class is unknown here. An
            // action without type info gives null and is left out with an error, while the rest of
            // the state is still copied.
            auto* copy = type ? static_cast<Action*>(type->CopyRoot(static_cast<const Action*>(a.get()))) : nullptr;
            if (!copy) {
                Log::Error("FSM " + name_ + ": action " + a->typeName() + " in state " + s.name_ +
                           " cannot be copied; it is left out");
                continue;
            }
            s.Adopt(std::unique_ptr<Action>(copy), *type);
        }
    }
    globalTransitions_ = source.globalTransitions_;
    // Overwrites the start state that AddState may have chosen while the states were being added.
    startState_ = source.startState_;
    restartOnEnable_ = source.restartOnEnable_;
    active_ = -1;
    started_ = false;
    finished_ = false;
}

// --- variables ---

Variable* Machine::AddVariable(std::string name, VariableType type, bool isArray) {
    if (FindVariable(name)) {
        Log::Error("FSM " + name_ + ": a variable named " + name + " exists already");
        return nullptr;
    }
    return &variables_.emplace_back(std::move(name), type, isArray);
}

Variable* Machine::AddVariable(const Variable& declared) {
    if (FindVariable(declared.name())) {
        Log::Error("FSM " + name_ + ": a variable named " + declared.name() + " exists already");
        return nullptr;
    }
    return &variables_.emplace_back(declared);
}

Variable* Machine::FindVariable(std::string_view name) {
    for (Variable& v : variables_)
        if (v.name() == name) return &v;
    return nullptr;
}

Variable* Machine::FindVariable(VariableType type, std::string_view name, bool isArray) {
    // Names are unique across kinds, so the first match by name is the only candidate and a wrong
    // kind means there is none.
    Variable* v = FindVariable(name);
    return v && v->type() == type && v->isArray() == isArray ? v : nullptr;
}

std::vector<Variable*> Machine::Variables(VariableType type, bool arrays) {
    std::vector<Variable*> out;
    for (Variable& v : variables_)
        if (v.type() == type && v.isArray() == arrays) out.push_back(&v);
    return out;
}

std::optional<VarRef> Machine::FindRef(std::string_view name, VariableType type, bool isArray) const {
    for (std::size_t i = 0; i < variables_.size(); ++i) {
        const Variable& v = variables_[i];
        if (v.name() == name && v.type() == type && v.isArray() == isArray)
            return VarRef{VarScope::Machine, static_cast<std::uint32_t>(i)};
    }
    return std::nullopt;
}

void Machine::LogMissingVariable(std::string_view name, VariableType type, bool isArray) const {
    Variable probe(std::string(name), type, isArray);
    Log::Error("FSM " + name_ + ": no " + probe.KindName() + " variable named " + std::string(name));
}

// Range and kind are checked on every lookup, because a reference is only a scope and an index. A
// global reference held across Globals::Clear therefore gives null while the list is empty.
Variable* Machine::Lookup(VarRef ref, VariableType type, bool isArray) const {
    Variable* v = nullptr;
    if (ref.scope == VarScope::Machine) {
        if (ref.index < variables_.size()) v = const_cast<Variable*>(&variables_[ref.index]);
    } else if (ref.scope == VarScope::Global) {
        auto& globals = detail::Runtime::Current().globals().variables;
        if (ref.index < globals.size()) v = &globals[ref.index];
    }
    return v && v->type() == type && v->isArray() == isArray ? v : nullptr;
}

// --- states ---

State& Machine::AddState(std::string name) {
    const int index = static_cast<int>(states_.size());
    states_.push_back(std::unique_ptr<State>(new State(*this, std::move(name), index)));
    // A negative index means no start state has been chosen yet, so later additions leave it
    // alone.
    if (startState_ < 0) startState_ = index;
    return *states_.back();
}

State* Machine::state(int index) const {
    return index >= 0 && index < static_cast<int>(states_.size()) ? states_[index].get() : nullptr;
}

State* Machine::FindState(std::string_view name) const {
    // AddState does not refuse duplicate names; the first state of that name wins here.
    for (const auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

void Machine::AddGlobalTransition(EventId event, const State& target) {
    // Only the index is stored, so `target` must be a state of this machine.
    globalTransitions_.push_back({event, target.index()});
}

void Machine::SetStartState(const State& state) { startState_ = state.index(); }

bool Machine::SetStartState(std::string_view name) {
    State* s = FindState(name);
    if (!s) return false;
    startState_ = s->index();
    return true;
}

const std::string& Machine::activeStateName() const {
    static const std::string kNone;
    State* s = activeState();
    return s ? s->name() : kNone;
}

// --- owner ---

GameObject* Machine::owner() const {
    // The machine's own component takes precedence; a sub-machine without one asks up its chain of
    // parents.
    if (component_) return component_->gameObject();
    return parent_ ? parent_->owner() : nullptr;
}

MachineComponent* Machine::host() const {
    for (const Machine* m = this; m; m = m->parent_)
        if (m->component_) return m->component_;
    return nullptr;
}

GameObject* Machine::Resolve(const ObjectRef& ref) const {
    switch (ref.kind) {
        case ObjectRef::Kind::Owner: return owner();
        case ObjectRef::Kind::Object:
            // A live object reference wins. The path is searched only when that reference gives
            // nothing, and an empty path resolves to null.
            if (GameObject* go = ref.object.get()) return go;
            return ref.path.empty() ? nullptr : GameObject::Find(ref.path);
        case ObjectRef::Kind::Variable:
            if (Variable* v = Lookup(ref.variable, VariableType::GameObject, false)) return v->Get<Ref<GameObject>>().get();
            return nullptr;
    }
    return nullptr;
}

RestoreResult Machine::RestoreActiveState(std::string_view stateName, int index) {
    // The machine is stopped whatever the outcome, even when the state is not found. Nothing is
    // entered here: the restored state becomes the start state, for a later Start.
    Stop();
    if (stateName.empty()) return RestoreResult::Stopped;
    // The saved index is tried before the name because names can repeat. With states Idle, Run,
    // Idle and a saved "Idle" at 2, this picks state 2, where a search by name would give 0.
    if (State* s = state(index); s && s->name() == stateName) {
        startState_ = index;
        return RestoreResult::Restored;
    }
    State* s = FindState(stateName);
    if (!s) return RestoreResult::StateNotFound;
    // Reached when the name exists but not at the saved index, for instance after states were
    // inserted before it. The state found by name is used and the mismatch reported.
    startState_ = s->index();
    return RestoreResult::IndexMismatch;
}

void Machine::RemapReferences(const CloneMap& map) {
    auto remap = [&map](Value& value) {
        if (auto* c = std::get_if<Ref<Component>>(&value)) {
            // A reference to something outside the copied tree is not in the map and keeps its
            // target.
            if (auto it = map.find(c->get()); c->get() && it != map.end()) *c = dynamic_cast<Component*>(it->second);
        } else if (auto* go = std::get_if<Ref<GameObject>>(&value)) {
            if (auto it = map.find(go->get()); go->get() && it != map.end()) *go = dynamic_cast<GameObject*>(it->second);
        }
    };
    for (Variable& v : variables_) {
        if (v.type() != VariableType::Object && v.type() != VariableType::GameObject) continue;
        if (v.isArray()) {
            // The list is changed as a copy and then set back as a whole.
            std::vector<Value> items = v.items();
            for (Value& item : items) remap(item);
            v.SetItems(std::move(items));
        } else if (v.IsSet()) {
            Value value = *v.value();
            remap(value);
            v.SetValue(std::move(value));
        }
    }
    for (const auto& s : states_)
        for (const auto& a : s->actions_)
            if (const assets::TypeInfo* type = a->type_) type->RemapReferences(type->FromRoot(a.get()), map);
}

std::vector<Machine*> MachinesOf(const GameObject& object) {
    std::vector<Machine*> out;
    for (MachineComponent* c : object.GetComponents<MachineComponent>()) out.push_back(&c->machine());
    return out;
}

// --- State ---

Action* State::AddAction(std::unique_ptr<Action> action, const assets::TypeInfo& type) {
    if (!action) return nullptr;
    return Adopt(std::move(action), type);
}

Action* State::Adopt(std::unique_ptr<Action> action, const assets::TypeInfo& type) {
    // Entry has already begun for the active state, so an action added now would have missed it,
    // and growing the list could disturb a pass over it. The refused action is destroyed with its
    // pointer.
    if (machine_->active_ == index_) {
        Log::Error("FSM " + machine_->name() + ": actions cannot be added to the active state " + name_);
        return nullptr;
    }
    action->machine_ = machine_;
    action->stateIndex_ = index_;
    // Only the address is kept, so the type info must outlive the action. CopyDefinitionFrom and
    // RemapReferences depend on it.
    action->type_ = &type;
    // A copy may carry these flags over from an action that was running, so they are reset.
    action->entered_ = false;
    action->finished_ = false;
    actions_.push_back(std::move(action));
    return actions_.back().get();
}

// As with global transitions, the target is kept as an index and must belong to the same machine.
void State::AddTransition(EventId event, const State& target) { transitions_.push_back({event, target.index()}); }

}  // namespace engine::fsm
