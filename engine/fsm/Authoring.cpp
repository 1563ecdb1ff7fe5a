// Reading machines, their variables and their actions' fields from files.
#include "engine/fsm/Authoring.h"

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/fsm/Globals.h"

namespace engine::fsm::detail {
namespace {

using assets::Json;
using assets::ReadContext;

// The machine whose states are being read: {"var": ...} in action fields resolve against it.
thread_local Machine* t_reading = nullptr;

// Names the machine that bindings resolve against for as long as the scope lives. The earlier one
// is put back at the end, so a machine read while another is being read does not leave the outer
// one's later fields resolving against the wrong variables. Copying is off because a second
// destructor would restore the pointer again at the wrong time.
class ReadingScope {
public:
    explicit ReadingScope(Machine& m) : previous_(t_reading) { t_reading = &m; }
    ~ReadingScope() { t_reading = previous_; }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    Machine* previous_;
};

// Asks a throwaway unnamed variable, so that the wanted kind and the actual kind in an error
// message are worded alike.
std::string KindName(VariableType type, bool isArray) { return Variable("", type, isArray).KindName(); }

// Puts `value` into a scalar variable, or into item `item` of a list.
void Assign(Variable& target, std::size_t item, Value value) {
    // A scalar has a single value, so `item` is ignored here.
    if (!target.isArray()) {
        target.SetValue(std::move(value));
        return;
    }
    // The list is copied, changed and set again as a whole. An index past the end changes nothing,
    // which covers a list that has become shorter by the time a deferred reference is resolved.
    std::vector<Value> items = target.items();
    if (item < items.size()) items[item] = std::move(value);
    target.SetItems(std::move(items));
}

// An object or game-object value is a path in the file, resolved once the whole file is built:
// a game object, or its first component of the variable's type.
void ReadObjectValue(ReadContext& ctx, const Json& value, Variable& target, std::size_t item) {
    std::string path;
    // On an unreadable or empty path the target keeps what it has; ReadVariableValue has already
    // put the default there.
    if (!assets::detail::ReadReferencePath(ctx, value, path) || path.empty()) return;
    // The callback holds the variable by reference, so the variable must stay at its address until
    // references are resolved. The item is held by index, not by pointer, because Assign replaces
    // the whole list for each item it fills.
    ctx.ResolveLater(std::move(path), [&target, item](GameObject& go) -> std::string {
        if (target.type() == VariableType::GameObject) {
            Assign(target, item, Value(std::in_place_index<7>, Ref<GameObject>(&go)));
            return {};
        }
        // Without an object type the first component of the object is taken, whatever it is; with
        // one, the first that is an instance of it.
        const assets::TypeInfo* type = target.objectType();
        for (const auto& c : go.components())
            if (!type || type->IsInstance(static_cast<const Component*>(c.get()))) {
                Assign(target, item, Value(std::in_place_index<6>, Ref<Component>(c.get())));
                return {};
            }
        // The returned text is the problem to report; the empty string returned above means the
        // reference was resolved.
        return "it has no " + (type ? type->name() : std::string("Component")) + " component";
    });
}

// One value of `type` read as its C++ type; object kinds are deferred by the callers.
template <class T>
bool ReadPlain(ReadContext& ctx, const Json& value, Value& out) {
    // Read() returns no result here, so failure is seen by counting errors: with 2 before and 3
    // after, the value is refused and `out` stays as it was.
    const std::size_t before = ctx.errors().size();
    T v{};
    ctx.Read(value, v);
    if (ctx.errors().size() != before) return false;
    // The alternative is chosen by the number of the variable type, so the order of Value's
    // alternatives has to follow the order of VariableType. Reordering one without the other would
    // store values under the wrong kind.
    out = Value(std::in_place_index<static_cast<std::size_t>(VariableKind<T>::type)>, std::move(v));
    return true;
}

// Maps the run-time type to the C++ type to read. False means `out` was not written, so callers
// can keep the value they prepared.
bool ReadScalar(ReadContext& ctx, const Json& value, VariableType type, Value& out) {
    switch (type) {
        case VariableType::Bool: return ReadPlain<bool>(ctx, value, out);
        case VariableType::Int: return ReadPlain<int>(ctx, value, out);
        case VariableType::Float: return ReadPlain<float>(ctx, value, out);
        case VariableType::String: return ReadPlain<std::string>(ctx, value, out);
        case VariableType::Color: return ReadPlain<engine::Color>(ctx, value, out);
        case VariableType::Vector3: return ReadPlain<glm::vec3>(ctx, value, out);
        case VariableType::Object:
        // A reference cannot be read on the spot, so object kinds only get their default here;
        // ReadObjectValue fills them in later.
        case VariableType::GameObject: out = DefaultValue(type); return true;
    }
    return false;
}

// Serves both kinds of transition: with a state they are added to that state, with null they
// become the machine's global ones. Targets are looked up at once, so all states must have been
// added before this runs. A bad entry is reported and skipped, and the rest of the list is still
// read.
void ReadTransitions(ReadContext& ctx, const Json& list, Machine& machine, State* state) {
    if (!list.is_array()) return ctx.WrongType("a list of transitions", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::FieldScope at(ctx, i);
        const Json& t = list[i];
        auto event = t.is_object() ? t.find("event") : t.end();
        auto to = t.is_object() ? t.find("to") : t.end();
        if (!t.is_object() || event == t.end() || to == t.end() || !event->is_string() || !to->is_string()) {
            ctx.Error("a transition is {\"event\": name, \"to\": state}");
            continue;
        }
        // An extra key is reported but does not drop the transition: {"event": "GO", "to":
        // "Fight", "x": 1} gives one error and is still added.
        for (auto it = t.begin(); it != t.end(); ++it)
            if (it.key() != "event" && it.key() != "to") {
                ReadContext::FieldScope key(ctx, it.key());
                ctx.Error("unknown field");
            }
        const std::string& eventName = event->get_ref<const std::string&>();
        const std::string& target = to->get_ref<const std::string&>();
        if (eventName.empty()) {
            ctx.Error("a transition needs an event name");
            continue;
        }
        State* targetState = machine.FindState(target);
        if (!targetState) {
            ctx.Error("transition on '" + eventName + "' to missing state '" + target + "'");
            continue;
        }
        if (state) state->AddTransition(EventId::Get(eventName), *targetState);
        else machine.AddGlobalTransition(EventId::Get(eventName), *targetState);
    }
}

// Makes one action and adds it to the state. The order matters: defaults from Reset(), then the
// enabled flag, then adding it to the state, then the fields from the file, so that file values
// win over defaults. Each failure before the adding step leaves the state without this action.
void ReadAction(ReadContext& ctx, const Json& value, State& state, std::size_t index) {
    auto typeIt = value.is_object() ? value.find("type") : value.end();
    if (typeIt == value.end() || !typeIt->is_string()) {
        // With no type name to show, the path has the index alone, as in "actions[2]"; otherwise
        // it reads "actions[2:Wait]".
        const std::string at = "actions[" + std::to_string(index) + "]";
        ReadContext::FieldScope scope(ctx, at);
        return ctx.Error("an action needs a \"type\"");
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const std::string named = "actions[" + std::to_string(index) + ":" + typeName + "]";
    ReadContext::FieldScope scope(ctx, named);
    const assets::TypeInfo* type = assets::Registry::Find(typeName);
    if (!type) return ctx.Error("unknown action type '" + typeName + "'");
    // The registry also holds types with other roots, such as components. This check must come
    // before New<Action>(), which needs a type described under Action.
    if (type->root() != std::type_index(typeid(Action)))
        return ctx.Error("'" + typeName + "' is not an action type");
    std::unique_ptr<Action> action = type->New<Action>();
    if (!action) return ctx.Error("action type '" + typeName + "' cannot be created (abstract)");
    action->Reset();
    if (auto enabled = value.find("enabled"); enabled != value.end()) {
        ReadContext::FieldScope field(ctx, "enabled");
        // Starts from the action's current flag, so if the read leaves `on` alone, the flag set by
        // the constructor or Reset() stays.
        bool on = action->enabled();
        ctx.Read(*enabled, on);
        action->setEnabled(on);
    }
    // Read in place: deferred object references point into the action, which must not move.
    Action* added = state.AddAction(std::move(action), *type);
    if (!added) return;
    // FromRoot turns the Action pointer into the one the field descriptions work on. "type" and
    // "enabled" are named because they were handled above and are not fields of the type.
    ctx.ReadFields(*type, type->FromRoot(added), value, {"type", "enabled"});
}

// Works in two passes over the same list: the first adds the named states, the second fills them
// with actions and transitions. `made` links the passes by index and holds null for an entry that
// was refused. For Intro, Intro, Fight it holds Intro, null, Fight, so the second Intro is
// reported and its contents are not read.
void ReadStates(ReadContext& ctx, const Json& list, Machine& machine) {
    if (!list.is_array()) {
        ReadContext::FieldScope scope(ctx, "states");
        return ctx.WrongType("a list of states", list);
    }
    // Every state first, so transitions may lead forward.
    std::vector<State*> made(list.size(), nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::FieldScope scope(ctx, "states");
        ReadContext::FieldScope at(ctx, i);
        const Json& s = list[i];
        auto name = s.is_object() ? s.find("name") : s.end();
        if (name == s.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            ctx.Error("a state needs a \"name\"");
            continue;
        }
        const std::string& n = name->get_ref<const std::string&>();
        if (machine.FindState(n)) {
            ctx.Error("a second state named '" + n + "'");
            continue;
        }
        // The address is kept across later AddState calls, so adding a state must not move the
        // ones already there.
        made[i] = &machine.AddState(n);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        State* state = made[i];
        if (!state) continue;
        // The state's name stands for its index in field paths: "states[Intro].actions[0:Wait]".
        const std::string at = "states[" + state->name() + "]";
        // A non-null entry in `made` proves that this item is an object with a usable name, so it
        // needs no second check.
        const Json& s = list[i];
        for (auto it = s.begin(); it != s.end(); ++it) {
            const std::string& key = it.key();
            if (key == "name") continue;
            ReadContext::FieldScope where(ctx, at);
            if (key == "actions") {
                if (!it->is_array()) {
                    ReadContext::FieldScope k(ctx, key);
                    ctx.WrongType("a list of actions", *it);
                    continue;
                }
                // The index passed on is the position in the file, so it still points at the right
                // entry in messages when an earlier action was refused.
                for (std::size_t a = 0; a < it->size(); ++a) ReadAction(ctx, (*it)[a], *state, a);
            } else if (key == "transitions") {
                ReadContext::FieldScope k(ctx, key);
                ReadTransitions(ctx, *it, machine, state);
            } else {
                ReadContext::FieldScope k(ctx, key);
                ctx.Error("unknown field");
            }
        }
    }
}

// Declares each variable and then reads its value. Deferred object values hold a reference to the
// machine's variable, so adding later variables must not move earlier ones. On a repeated name the
// first declaration stands and the second is dropped with its value.
void ReadVariables(ReadContext& ctx, const Json& list, Machine& machine) {
    ReadContext::FieldScope scope(ctx, "variables");
    if (!list.is_array()) return ctx.WrongType("a list of variables", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::FieldScope at(ctx, i);
        auto declared = ReadDeclaration(ctx, list[i]);
        if (!declared) continue;
        if (machine.FindVariable(declared->name())) {
            ctx.Error("a second variable named '" + declared->name() + "'");
            continue;
        }
        // The value is read into the machine's own variable: deferred references point at it.
        Variable* v = machine.AddVariable(*declared);
        // ReadDeclaration skips "value", so it is picked up here, once the variable has its final
        // place.
        if (auto value = list[i].find("value"); v && value != list[i].end()) {
            ReadContext::FieldScope field(ctx, "value");
            ReadVariableValue(ctx, *value, *v);
        }
    }
}

}  // namespace

// Reads everything about a variable except its value, which is left to the caller. The keys are
// gathered first and judged together after the loop, since "objectType" may come before "type" in
// the file. An unknown key is reported without refusing the declaration; a missing name, a bad
// type or a bad object type gives nullopt.
std::optional<Variable> ReadDeclaration(ReadContext& ctx, const Json& value) {
    if (!value.is_object()) {
        ctx.WrongType("variable", value);
        return std::nullopt;
    }
    std::string name;
    std::string typeName;
    bool isArray = false;
    const assets::TypeInfo* objectType = nullptr;
    for (auto it = value.begin(); it != value.end(); ++it) {
        ReadContext::FieldScope at(ctx, it.key());
        const std::string& key = it.key();
        if (key == "name") {
            ctx.Read(*it, name);
        } else if (key == "type") {
            ctx.Read(*it, typeName);
        } else if (key == "array") {
            ctx.Read(*it, isArray);
        } else if (key == "objectType") {
            std::string t;
            ctx.Read(*it, t);
            objectType = assets::Registry::Find(t);
            // The type must be a registered component type, because ReadObjectValue matches it
            // against the components of a game object.
            if (!objectType || objectType->category() != assets::TypeCategory::Component) {
                ctx.Error("unknown component type '" + t + "'");
                return std::nullopt;
            }
        } else if (key != "value") {
            ctx.Error("unknown field");
        }
    }
    if (name.empty()) {
        ctx.Error("a variable needs a \"name\"");
        return std::nullopt;
    }
    auto type = ParseVariableType(typeName);
    if (!type) {
        ReadContext::FieldScope at(ctx, "type");
        ctx.Error("unknown variable type '" + typeName + "' (bool, int, float, string, color, vector3, object, gameObject)");
        return std::nullopt;
    }
    // The test is on the pointer, so a declaration without "objectType" passes for each variable
    // type.
    if (objectType && *type != VariableType::Object) {
        ReadContext::FieldScope at(ctx, "objectType");
        ctx.Error("only object variables have an objectType");
        return std::nullopt;
    }
    Variable v(name, *type, isArray);
    v.SetObjectType(objectType);
    return v;
}

// The size test keeps a larger object from being taken for a binding: {"var": "hp"} is one,
// {"var": "hp", "x": 1} is not. The name itself is checked in ReadBinding.
bool IsBinding(const Json& value) {
    return value.is_object() && value.size() == 1 && (value.contains("var") || value.contains("global"));
}

// Expects a value that IsBinding accepted. The lookup asks for name, type and list-ness together;
// only when that fails is the name looked up alone, to tell a variable of another kind from one
// that was not declared. Nullopt means an error has been reported, so callers just leave their
// output as it is.
std::optional<VarRef> ReadBinding(ReadContext& ctx, const Json& value, VariableType type, bool isArray) {
    const bool global = value.contains("global");
    const Json& name = global ? value["global"] : value["var"];
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
        ctx.WrongType("a variable name", name);
        return std::nullopt;
    }
    const std::string& n = name.get_ref<const std::string&>();
    const std::string wanted = KindName(type, isArray);
    // Globals are handled before the check for a current machine, so they can be named where no
    // machine is being read.
    if (global) {
        if (auto ref = Globals::FindRef(n, type, isArray)) return ref;
        if (Variable* other = Globals::Find(n))
            ctx.Error("global variable '" + n + "' is " + other->KindName() + ", not " + wanted);
        else
            ctx.Error("undeclared global variable '" + n + "'");
        return std::nullopt;
    }
    if (!t_reading) {
        ctx.Error("variable '" + n + "' named outside a machine");
        return std::nullopt;
    }
    // Only variables already added to the machine are found, which is why a machine's "variables"
    // are read before its "states".
    if (auto ref = t_reading->FindRef(n, type, isArray)) return ref;
    if (Variable* other = t_reading->FindVariable(n))
        ctx.Error("variable '" + n + "' is " + other->KindName() + ", not " + wanted);
    else
        ctx.Error("undeclared variable '" + n + "'");
    return std::nullopt;
}

// Fills a variable whose type and list-ness are already set. Plain values are stored at once.
// Object values get a default now and the real reference later, so `target` must not move until
// references are resolved.
void ReadVariableValue(ReadContext& ctx, const Json& value, Variable& target) {
    const VariableType type = target.type();
    const bool objects = type == VariableType::Object || type == VariableType::GameObject;
    // Null clears the variable, list or not, and is not a type error.
    if (value.is_null()) return target.Clear();
    if (!target.isArray()) {
        if (objects) {
            // The default goes in first, so an empty or unresolved path leaves a null-like start
            // value, not the one from before.
            target.SetValue(DefaultValue(type));
            return ReadObjectValue(ctx, value, target, 0);
        }
        Value v = DefaultValue(type);
        // Stored only after a good read; on an error the variable keeps the value it had.
        if (ReadScalar(ctx, value, type, v)) target.SetValue(std::move(v));
        return;
    }
    if (!value.is_array()) return ctx.WrongType("list of " + std::string(VariableTypeName(type)), value);
    // The list gets its full length up front, so an item that fails to read keeps the default and
    // the others keep their places: if the second of three fails, items 0 and 2 are still set.
    std::vector<Value> items(value.size(), DefaultValue(type));
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::FieldScope at(ctx, i);
        if (!objects) ReadScalar(ctx, value[i], type, items[i]);
    }
    // Must come before the references are requested: Assign ignores an index beyond the current
    // list, so with an empty list each resolved object would be lost.
    target.SetItems(std::move(items));
    if (objects)
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::FieldScope at(ctx, i);
            ReadObjectValue(ctx, value[i], target, i);
        }
}

}  // namespace engine::fsm::detail

namespace engine::assets {

void ValueTraits<fsm::EventId>::Read(ReadContext& ctx, const Json& value, fsm::EventId& out) {
    if (value.is_null()) {
        out = {};
    } else if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        // An empty name gives the unset event, the same as null, and not an event whose name is
        // empty.
        out = name.empty() ? fsm::EventId{} : fsm::EventId::Get(name);
    } else {
        ctx.WrongType(Name(), value);
    }
}

// Null and the empty string both mean the owner. A path is resolved later where the context allows
// references, and otherwise kept as a path. A refused binding reports its error and leaves `out`
// unchanged.
void ValueTraits<fsm::ObjectRef>::Read(ReadContext& ctx, const Json& value, fsm::ObjectRef& out) {
    if (value.is_null()) {
        out = fsm::ObjectRef::Owner();
    } else if (fsm::detail::IsBinding(value)) {
        // IsBinding accepts both forms, so the global one has to be turned away here before
        // ReadBinding would resolve it.
        if (value.contains("global")) return ctx.Error("an object reference names a machine variable: {\"var\": name}");
        if (auto ref = fsm::detail::ReadBinding(ctx, value, fsm::VariableType::GameObject, false))
            out = fsm::ObjectRef::InVariable(*ref);
    } else if (value.is_string()) {
        const std::string& path = value.get_ref<const std::string&>();
        if (path.empty()) {
            out = fsm::ObjectRef::Owner();
        } else if (ctx.CanReference()) {
            // Cleared first, so that `out` names no object until the path is resolved. The
            // callback writes through a reference to `out`, which therefore has to stay in place
            // until then.
            out = fsm::ObjectRef::Of(nullptr);
            ctx.ResolveLater(path, [&out](GameObject& go) -> std::string {
                out.object = &go;
                return {};
            });
        } else {
            out = fsm::ObjectRef::AtPath(path);
        }
    } else {
        ctx.WrongType("null (the owner), a path or {\"var\": name}", value);
    }
}

// Accepts a bare word or an object such as {"to": "machine", "machine": "Door"}. A value refused
// by its form leaves `out` untouched; once the form is accepted, `out` is reset, so nothing from
// an earlier read or default remains.
void ValueTraits<fsm::EventTarget>::Read(ReadContext& ctx, const Json& value, fsm::EventTarget& out) {
    auto kindOf = [](std::string_view s) -> std::optional<fsm::EventTarget::Kind> {
        if (s == "self") return fsm::EventTarget::Kind::Self;
        if (s == "object") return fsm::EventTarget::Kind::GameObject;
        if (s == "machine") return fsm::EventTarget::Kind::Machine;
        if (s == "broadcast") return fsm::EventTarget::Kind::Broadcast;
        return std::nullopt;
    };
    if (value.is_string()) {
        auto kind = kindOf(value.get_ref<const std::string&>());
        // Only the kinds that need no further data have a short form; "object" and "machine" must
        // be written as an object, with room for what they aim at.
        if (!kind || (*kind != fsm::EventTarget::Kind::Self && *kind != fsm::EventTarget::Kind::Broadcast))
            return ctx.Error("expected \"self\", \"broadcast\" or {\"to\": ...}");
        out = {};
        out.kind = *kind;
        return;
    }
    if (!value.is_object()) return ctx.WrongType(Name(), value);
    out = {};
    for (auto it = value.begin(); it != value.end(); ++it) {
        ReadContext::FieldScope at(ctx, it.key());
        if (it.key() == "to") {
            auto kind = it->is_string() ? kindOf(it->get_ref<const std::string&>()) : std::nullopt;
            // After a bad word the kind stays at its default, and the remaining keys are still
            // read so that their errors show up too.
            if (!kind) ctx.Error("expected \"self\", \"object\", \"machine\" or \"broadcast\"");
            else out.kind = *kind;
        } else if (it.key() == "object") {
            ctx.Read(*it, out.object);
        } else if (it.key() == "machine") {
            ctx.Read(*it, out.machineName);
        } else if (it.key() == "excludeSelf") {
            ctx.Read(*it, out.excludeSelf);
        } else {
            ctx.Error("unknown field");
        }
    }
    // Checked after the loop because "machine" may come before or after "to" in the file.
    if (out.kind == fsm::EventTarget::Kind::Machine && out.machineName.empty())
        ctx.Error("an event target of kind \"machine\" needs a \"machine\" name");
}

void ValueTraits<fsm::Variable>::Read(ReadContext& ctx, const Json& value, fsm::Variable& out) {
    auto declared = fsm::detail::ReadDeclaration(ctx, value);
    if (!declared) return;
    // The declaration moves into `out` before its value is read, since deferred references bind to
    // the variable they are given; binding them to the local would leave them pointing at a dead
    // object.
    out = std::move(*declared);
    if (auto v = value.find("value"); v != value.end()) {
        ReadContext::FieldScope at(ctx, "value");
        fsm::detail::ReadVariableValue(ctx, *v, out);
    }
}

// Reads a whole machine in a fixed order, whatever the order of keys in the file: name, variables,
// states, then the rest. Each step relies on the one before: error paths use the name, action
// fields bind to variables, and global transitions and the start state look up states.
void ValueTraits<fsm::Machine>::Read(ReadContext& ctx, const Json& value, fsm::Machine& out) {
    if (!value.is_object()) return ctx.WrongType(Name(), value);
    fsm::Machine& m = out;
    // Copying from a new machine that has only the name drops the earlier definition, so reading
    // into a used machine does not add to its old states and variables.
    m.CopyDefinitionFrom(fsm::Machine(m.name()));
    if (auto name = value.find("name"); name != value.end()) {
        ReadContext::FieldScope at(ctx, "name");
        std::string n = m.name();
        ctx.Read(*name, n);
        m.SetName(std::move(n));
    }
    // The machine's name stands for it in field paths: "machine.Story.states[Intro]...".
    const std::string machineName = m.name();
    ReadContext::FieldScope named(ctx, machineName);
    // Placed before the variables and states are read and kept to the end of the function, so
    // {"var": ...} in this machine's actions finds this machine.
    fsm::detail::ReadingScope reading(m);
    // Declarations first (actions refer to them), then states, then what refers to states.
    if (auto vars = value.find("variables"); vars != value.end()) fsm::detail::ReadVariables(ctx, *vars, m);
    if (auto states = value.find("states"); states != value.end()) fsm::detail::ReadStates(ctx, *states, m);
    // The remaining keys are read in a last loop, when the states exist. The three handled above
    // are skipped so that they are not reported as unknown.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name" || key == "variables" || key == "states") continue;
        ReadContext::FieldScope at(ctx, key);
        if (key == "globalTransitions") {
            fsm::detail::ReadTransitions(ctx, *it, m, nullptr);
        } else if (key == "startState") {
            std::string start;
            ctx.Read(*it, start);
            // An empty name is accepted and sets nothing; a name that matches no state is
            // reported.
            if (!start.empty() && !m.SetStartState(start)) ctx.Error("missing start state '" + start + "'");
        } else if (key == "restartOnEnable") {
            bool restart = m.restartOnEnable();
            ctx.Read(*it, restart);
            m.SetRestartOnEnable(restart);
        } else {
            ctx.Error("unknown field");
        }
    }
}

}  // namespace engine::assets

namespace engine::fsm {

// Asks each action of each state, disabled ones included, for its own complaint and collects the
// non-empty ones in state and action order. Each comes with a path built like the reader's, for
// example "Story.states[Intro].actions[0:Wait]". An empty result means no action complained; the
// machine is not changed.
std::vector<AuthoringProblem> CheckAuthoring(const Machine& machine) {
    std::vector<AuthoringProblem> problems;
    for (const auto& state : machine.states()) {
        const auto& actions = state->actions();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            std::string problem = actions[i]->ErrorCheck();
            if (problem.empty()) continue;
            problems.push_back({machine.name() + ".states[" + state->name() + "].actions[" + std::to_string(i) + ":" +
                                    actions[i]->typeName() + "]",
                                std::move(problem)});
        }
    }
    return problems;
}

}  // namespace engine::fsm
