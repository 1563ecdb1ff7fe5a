#pragma once
// What the save keeps of a machine: its active state (name, and index as a check) and its bool,
// int and string variables; of the globals, the bool, int and string ones. Other kinds are not
// saved. Restoring stops the machine and makes the saved state its start state: the caller starts
// it when everything else is back, and the state is entered anew.

#include <string>
#include <vector>

#include "engine/fsm/Machine.h"

namespace engine::fsm {

template <class T>
struct SavedValue {
    std::string name;
    T value{};
};

struct MachineSnapshot {
    std::string name;             ///< the machine's name (empty for the globals)
    std::string activeStateName;  ///< "" when the machine had no active state
    int activeStateIndex = -1;    ///< the state's position in the list of states, -1 for none
    std::vector<SavedValue<bool>> bools;  ///< in the machine's order
    std::vector<SavedValue<int>> ints;
    std::vector<SavedValue<std::string>> strings;
};

struct RestoreReport {
    RestoreResult state = RestoreResult::Stopped;
    std::vector<std::string> missingVariables;  ///< saved names the machine has no variable of that kind for
};

MachineSnapshot Capture(Machine& machine);
/// Restores variables by name and kind; the machine is stopped, its start state the saved one.
RestoreReport Restore(Machine& machine, const MachineSnapshot& saved);

MachineSnapshot CaptureGlobals();
/// Sets the globals found by name and kind; gives the names not found.
std::vector<std::string> RestoreGlobals(const MachineSnapshot& saved);

}  // namespace engine::fsm
