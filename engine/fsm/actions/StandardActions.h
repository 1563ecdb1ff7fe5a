#pragma once
// The runtime's own actions, registered under their class names by RegisterStandardActions (which
// engine::fsm::RegisterTypes calls).

#include "engine/fsm/actions/EventActions.h"
#include "engine/fsm/actions/VariableActions.h"
#include "engine/fsm/actions/Wait.h"

namespace engine::fsm::actions {

void RegisterStandardActions();

}  // namespace engine::fsm::actions
