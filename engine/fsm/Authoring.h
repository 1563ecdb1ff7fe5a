#pragma once
// How machines are written in files. A machine component in a scene or template file:
//
//   {"type": "StateMachine", "machine": {
//      "name": "Story", "restartOnEnable": false,
//      "variables": [{"name": "count", "type": "int", "value": 0},
//                    {"name": "seen", "type": "bool"},                      // unset
//                    {"name": "targets", "type": "gameObject", "array": true, "value": ["Map/Door"]},
//                    {"name": "fsm", "type": "object", "objectType": "StateMachine"}],
//      "startState": "Intro",                                               // default: the first state
//      "states": [
//        {"name": "Intro",
//         "actions": [{"type": "SetIntValue", "intVariable": {"var": "count"}, "intValue": 3},
//                     {"type": "Wait", "enabled": false, "time": 1.5, "finishEvent": "NEXT"}],
//         "transitions": [{"event": "FINISHED", "to": "Play"}]},
//        {"name": "Play"}],
//      "globalTransitions": [{"event": "START", "to": "Intro"}]}}
//
// or made from a template file:  {"type": "StateMachine",
//      "template": {"path": "Templates/Evade", "name": "FSM: Evade", "overrides": [...variables...]}}
//
// Action fields:
//   params           a literal of the param's type, {"var": "name"} (a machine variable), {"global":
//                    "name"} (a global variable), or null (unset)
//   events           "NEXT", or null / "" (unset)
//   object refs      null (the machine's owner), "Path/In/File" (an object of the same file; in a
//                    template file a full path found among the loaded scenes when used), {"var": "name"}
//   event targets    "self", "broadcast", or {"to": "object" | "machine" | "broadcast" | "self",
//                    "object": <object ref>, "machine": "name", "excludeSelf": true}
// A variable reference must name a variable declared with the param's kind; an unknown action
// type, a transition to a missing state or an undeclared variable is a load error that names the
// file, the object, and in its field the machine, the state and the action:
//   "StateMachine.machine.Story.states[Intro].actions[0:SetIntValue].intVariable"

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/assets/ValueTraits.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/Targets.h"
#include "engine/fsm/Variable.h"

namespace engine::fsm {

/// Registers the runtime's types with the asset registry: the "StateMachine" component, the
/// "MachineTemplate" and "MachineGlobals" data assets and the standard actions. Call once at
/// start-up, before content loads; calling it again does nothing.
void RegisterTypes();

/// An action's own authoring problem (Action::ErrorCheck) and where it sits:
/// "Story.states[Intro].actions[0:SetIntValue]".
struct AuthoringProblem {
    std::string where;
    std::string problem;
};
/// The authoring problems of every action of the machine, in order. For authoring tools (the
/// content check): play never asks, and loading a file does not either.
std::vector<AuthoringProblem> CheckAuthoring(const Machine& machine);

namespace detail {
/// The name and kind of a variable declaration (its value is read apart); nullopt after an error.
std::optional<Variable> ReadDeclaration(assets::ReadContext& ctx, const assets::Json& value);
/// A JSON value of the form {"var": name} or {"global": name}.
bool IsBinding(const assets::Json& value);
/// Resolves a binding against the machine being read (or the globals); errors go to `ctx`.
std::optional<VarRef> ReadBinding(assets::ReadContext& ctx, const assets::Json& value, VariableType type, bool isArray);
/// Reads a value of the variable's kind into `target` (object references deferred into it).
void ReadVariableValue(assets::ReadContext& ctx, const assets::Json& value, Variable& target);
}  // namespace detail

}  // namespace engine::fsm

namespace engine::assets {

template <class T>
struct ValueTraits<fsm::Param<T>> {
    static std::string Name() { return ValueTraits<T>::Name() + " or variable"; }
    static void Read(ReadContext& ctx, const Json& value, fsm::Param<T>& out) {
        if (value.is_null()) return out.Unset();
        if (fsm::detail::IsBinding(value)) {
            if (auto ref = fsm::detail::ReadBinding(ctx, value, fsm::ParamKind<T>::type, fsm::ParamKind<T>::isArray))
                out = fsm::Param<T>::Bound(*ref);
            return;
        }
        ValueTraits<T>::Read(ctx, value, out.EditLiteral());
    }
    static void Remap(fsm::Param<T>& param, const CloneMap& map)
        requires HasRemap<T>
    {
        if (param.IsLiteral()) ValueTraits<T>::Remap(param.EditLiteral(), map);
    }
};

template <>
struct ValueTraits<fsm::EventId> {
    static std::string Name() { return "event"; }
    static void Read(ReadContext& ctx, const Json& value, fsm::EventId& out);
};

template <>
struct ValueTraits<fsm::ObjectRef> {
    static std::string Name() { return "object reference"; }
    static void Read(ReadContext& ctx, const Json& value, fsm::ObjectRef& out);
    static void Remap(fsm::ObjectRef& ref, const CloneMap& map) { ValueTraits<Ref<GameObject>>::Remap(ref.object, map); }
};

template <>
struct ValueTraits<fsm::EventTarget> {
    static std::string Name() { return "event target"; }
    static void Read(ReadContext& ctx, const Json& value, fsm::EventTarget& out);
    static void Remap(fsm::EventTarget& target, const CloneMap& map) {
        ValueTraits<fsm::ObjectRef>::Remap(target.object, map);
    }
};

/// A variable declaration: {"name": "count", "type": "int", "value": 3}; "array": true for lists;
/// "objectType" names the component type of an object variable. Without "value" it is unset.
template <>
struct ValueTraits<fsm::Variable> {
    static std::string Name() { return "variable"; }
    static void Read(ReadContext& ctx, const Json& value, fsm::Variable& out);
};

template <>
struct ValueTraits<fsm::Machine> {
    static std::string Name() { return "state machine"; }
    static void Read(ReadContext& ctx, const Json& value, fsm::Machine& out);
    static void Remap(fsm::Machine& machine, const CloneMap& map) { machine.RemapReferences(map); }
};

}  // namespace engine::assets

namespace engine::assets {

/// {"path": "Templates/Evade", "name": "FSM: Evade", "overrides": [...variables...]}
template <>
struct ValueTraits<fsm::detail::TemplateSlot> {
    static std::string Name() { return "machine template"; }
    static void Read(ReadContext& ctx, const Json& value, fsm::detail::TemplateSlot& out);
};

}  // namespace engine::assets
