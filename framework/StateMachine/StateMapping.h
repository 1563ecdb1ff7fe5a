#pragma once
// StateMapping: the handlers of one state of a StateMachineEngine. Enter and exit handlers may
// return a routine that runs over several frames (an empty Routine: nothing to wait for); the
// update handlers are plain calls. Every handler does nothing until one is bound.

#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"

class StateMapping {
public:
    using Transition = std::function<engine::Routine()>;
    using Handler = std::function<void()>;

    explicit StateMapping(std::int64_t state) : state(state) {}

    std::int64_t state;  ///< the enumeration value, as a number
    Transition Enter = [] { return engine::Routine(); };
    Transition Exit = [] { return engine::Routine(); };
    Handler Update = [] {};
    Handler LateUpdate = [] {};
    Handler FixedUpdate = [] {};
};
