/*
 * Passes the scenario's start on as a machine event; a start before Initialize has found the
 * machine is dropped, not queued.
 */
#include "session/Vor/Vor_ScenarioController.h"

#include "session/Vor/Vor_Globals.h"

void Vor_ScenarioController::StartScenario() {
    Vor_ScenarioController* controller = Instance();
    if (!controller || !controller->_storyFsm) return;
    controller->_storyFsm->machine().SendEvent(Vor_Globals::Event_Begin_Scenario);
}
