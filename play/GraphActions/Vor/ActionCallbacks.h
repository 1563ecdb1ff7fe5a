#pragma once
// Pop-ups, drawers and highlights call back into a script action after frames have passed, when
// the action's machine may be gone with its object. Callbacks made here check that first.

#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineComponent.h"

namespace ActionCallbacks {

/// `body(args...)`, run only while the machine component that hosts `action` exists.
template <class... Args, class F>
std::function<void(Args...)> Guarded(const engine::fsm::Action& action, F body) {
    engine::fsm::Machine* machine = action.machine();
    engine::Ref<engine::fsm::MachineComponent> host(machine ? machine->host() : nullptr);
    return [host, body = std::move(body)](Args... args) {
        if (host) body(std::forward<Args>(args)...);
    };
}

}  // namespace ActionCallbacks
