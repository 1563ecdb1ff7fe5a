#pragma once
// Runs a callback of game or host code so that a throw is logged and the frame goes on, as the
// engine host does.

#include <exception>

#include "engine/core/Log.h"

namespace engine::detail {

template <class F>
void Guarded(F&& f, const char* what = "a component callback") {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + what);
    }
}

}  // namespace engine::detail
