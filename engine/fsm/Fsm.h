#pragma once
// The state-machine runtime in one include: machines and their component, states, actions and
// their params, events, globals, templates, save snapshots, the authoring format and the
// standard actions. Call engine::fsm::RegisterTypes() once at start-up.

#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Events.h"
#include "engine/fsm/Globals.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/Snapshot.h"
#include "engine/fsm/State.h"
#include "engine/fsm/Targets.h"
#include "engine/fsm/Template.h"
#include "engine/fsm/Variable.h"
#include "engine/fsm/actions/StandardActions.h"
