#pragma once
// Vor_MythosEvent: lets the state machine on its object run as a queued mythos or story event.
// The Mythos loop begins it with "BEGIN_MYTHOS", waits while it runs and stops it; an event whose
// machine waits in a state it can never leave is found stuck when asked (CheckForError).

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fsm/MachineComponent.h"

class MythosEventModel;

class Vor_MythosEvent : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MythosEvent>& t) {
        t.Field("Priority", &Vor_MythosEvent::Priority).Field("BlocksMythosEvents", &Vor_MythosEvent::BlocksMythosEvents);
    }

    /// Order in the queue, highest first; 0 for a drawn event.
    int Priority = 0;
    /// While such an event is queued, no mythos event is drawn.
    bool BlocksMythosEvents = false;
    /// Set when the event was found stuck (not saved).
    bool ErrorOccurred = false;
    std::string ErrorMessage;
    /// The drawn mythos event; null for a story event.
    MythosEventModel* Model = nullptr;

    /// Its machine has started and not finished, and it was not found stuck.
    bool IsRunning() const;
    /// Clears the error and sends "BEGIN_MYTHOS" to the machine.
    void ExecuteEvent();
    /// Stops the machine.
    void EndEvent();
    /// Marks the event stuck when its active state has no transitions or is named "finish" in any case.
    void CheckForError();

    engine::fsm::Machine* Machine() const { return _fsm ? &_fsm->machine() : nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::fsm::MachineComponent> _fsm;
};
