/*
 * Runs the queued mythos events as one coroutine, started on entry and stopped on exit. A drawn
 * event gets its own object and machine and joins the queue in Vor_MythosManager; the loop then
 * takes events from that queue until it yields none. The event in hand is published in the static
 * s_currentEvent, through which DidErrorOccur looks at it from outside the coroutine.
 */
#include "play/GraphActions/Vor/ExecuteMythosEvents.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/Template.h"
#include "framework/Tools/DebugBehaviour.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Models/MythosEventModel.h"
#include "session/Vor/GameData.h"

namespace {

// However the loop ends (its last event, its state left, its object destroyed), no event stays current.
struct ClearCurrentEvent {
    ~ClearCurrentEvent() { ExecuteMythosEvents::s_currentEvent.reset(); }
};

}  // namespace

void ExecuteMythosEvents::OnEnter() { _loop = StartCoroutine(Loop()); }

void ExecuteMythosEvents::OnExit() { _loop.Stop(); }

bool ExecuteMythosEvents::DidErrorOccur() {
    Vor_MythosEvent* current = s_currentEvent.get();
    if (!current) return false;
    current->CheckForError();
    return current->ErrorOccurred;
}

Vor_MythosEvent* ExecuteMythosEvents::QueueDrawnEvent(MythosEventModel* model) {
    const engine::fsm::Template* logic = model->MythosEventLogic().Asset();
    if (!logic) {
        // An event without a machine would hold the phase for good: nothing can see it stuck.
        DebugBehaviour::LogError("Mythos event " + model->Name + " has no logic to run ('" +
                                 model->MythosEventLogic().Path + "'); skipped");
        return nullptr;
    }
    engine::GameObject* go = engine::GameObject::Create(model->Name);
    engine::fsm::MachineComponent* fsm = engine::fsm::CreateFromTemplate(*go, *logic);
    // The machine is already built from the template, so `logic` is not read past this line.
    model->MythosEventLogic().Unload();
    auto* event = go->AddComponent<Vor_MythosEvent>();
    // Set before the event is queued: the loop takes the threat cost from Model, and an event
    // without one costs nothing.
    event->Model = model;
    fsm->machine().Start();
    Vor_MythosManager::AddEvent(event);
    return event;
}

engine::Routine ExecuteMythosEvents::Loop() {
    // A local of the coroutine, so its destructor runs with the frame even when the last lines are
    // never reached.
    ClearCurrentEvent guard;
    co_await engine::WaitForSeconds{0.1f};
    engine::Ref<Vor_MythosEvent> drawn;
    if (Vor_MythosManager::CanAddMythosEvent())
        if (MythosEventModel* model = Vor_MythosManager::GetRandomMythos()) {
            drawn = engine::Ref<Vor_MythosEvent>(QueueDrawnEvent(model));
            // Gives the new machine a frame before its event can be taken from the queue.
            if (drawn) co_await engine::NextFrame{};
        }
    while (Vor_MythosEvent* next = Vor_MythosManager::GetNextEvent()) {
        // Held as a Ref because the object can be destroyed during the wait; it then reads null
        // and the loop moves on without EndEvent.
        engine::Ref<Vor_MythosEvent> current(next);
        s_currentEvent = current;
        if (current->Model) GameData::SpendThreat(current->Model->ThreatCost);
        current->ExecuteEvent();
        co_await engine::WaitWhile{[current] { return current && current->IsRunning(); }};
        if (!current) continue;
        current->EndEvent();
        // Only the event drawn by this loop is destroyed here; events queued elsewhere keep their
        // objects.
        if (current == drawn) engine::Destroy(current->gameObject());
    }
    s_currentEvent.reset();
    Finish();
}
