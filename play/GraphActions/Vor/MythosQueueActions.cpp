/*
 * Feeds story events to the mythos manager and ends the running one.
 */
#include "play/GraphActions/Vor/MythosQueueActions.h"

#include "engine/fsm/Authoring.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"

void AddStoryEvent::OnEnter() {
    if (engine::GameObject* go = Get(StoryEventObject).get()) Vor_MythosManager::AddEvent(go->GetComponent<Vor_MythosEvent>());
    Finish();
}

void AddThisMythosEvent::OnEnter() {
    if (engine::GameObject* go = owner()) Vor_MythosManager::AddEvent(go->GetComponent<Vor_MythosEvent>());
    Finish();
}

void FinishMythosEvent::OnEnter() {
    // Finishing comes first, while the machine is still running; Stop then ends the machine as a
    // whole.
    Finish();
    if (engine::fsm::Machine* m = machine()) m->Stop();
}
