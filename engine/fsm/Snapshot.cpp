/*
 * Copies a machine's active state and its bool, int and string variables into plain lists of name
 * and value, and writes them back by looking each name up again. Machines and globals share the
 * same two helpers and differ only in where variables are listed and found. Names that are no
 * longer found are collected for the caller and do not end the restore.
 */
#include "engine/fsm/Snapshot.h"

#include "engine/fsm/Globals.h"

namespace engine::fsm {
namespace {

template <class T>
std::vector<SavedValue<T>> Read(const std::vector<Variable*>& vars) {
    std::vector<SavedValue<T>> out;
    out.reserve(vars.size());
    for (const Variable* v : vars) out.push_back({v->name(), v->Get<T>()});
    return out;
}

// Variables that the save does not mention keep their present value.
template <class T, class Find>
void Write(const std::vector<SavedValue<T>>& saved, Find&& find, std::vector<std::string>& missing) {
    for (const auto& s : saved) {
        if (Variable* v = find(VariableKind<T>::type, s.name)) v->Set(s.value);
        else missing.push_back(s.name);
    }
}

}  // namespace

MachineSnapshot Capture(Machine& machine) {
    MachineSnapshot s;
    s.name = machine.name();
    s.activeStateName = machine.activeStateName();
    s.activeStateIndex = machine.activeStateIndex();
    s.bools = Read<bool>(machine.Variables(VariableType::Bool));
    s.ints = Read<int>(machine.Variables(VariableType::Int));
    s.strings = Read<std::string>(machine.Variables(VariableType::String));
    return s;
}

RestoreReport Restore(Machine& machine, const MachineSnapshot& saved) {
    RestoreReport report;
    // Comes before the variables: stopping a machine can run OnExit hooks, and values written
    // afterwards cannot be changed by them.
    report.state = machine.RestoreActiveState(saved.activeStateName, saved.activeStateIndex);
    auto find = [&machine](VariableType type, const std::string& name) { return machine.FindVariable(type, name); };
    Write(saved.bools, find, report.missingVariables);
    Write(saved.ints, find, report.missingVariables);
    Write(saved.strings, find, report.missingVariables);
    return report;
}

// The name stays empty and the state index -1, as globals have no state.
MachineSnapshot CaptureGlobals() {
    MachineSnapshot s;
    s.bools = Read<bool>(Globals::List(VariableType::Bool));
    s.ints = Read<int>(Globals::List(VariableType::Int));
    s.strings = Read<std::string>(Globals::List(VariableType::String));
    return s;
}

std::vector<std::string> RestoreGlobals(const MachineSnapshot& saved) {
    std::vector<std::string> missing;
    auto find = [](VariableType type, const std::string& name) { return Globals::Find(type, name); };
    Write(saved.bools, find, missing);
    Write(saved.ints, find, missing);
    Write(saved.strings, find, missing);
    return missing;
}

}  // namespace engine::fsm
