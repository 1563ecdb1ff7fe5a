/*
 * Starts, watches and stops the state machine found on its own object. Without a machine the calls
 * do nothing and IsRunning is false.
 */
#include "play/Vor/Mythos/Vor_MythosEvent.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "session/Vor/Vor_Globals.h"

void Vor_MythosEvent::Awake() { _fsm = engine::Ref<engine::fsm::MachineComponent>(GetComponent<engine::fsm::MachineComponent>()); }

void Vor_MythosEvent::OnDestroy() {
    Model = nullptr;
    _fsm.reset();
}

bool Vor_MythosEvent::IsRunning() const {
    const engine::fsm::Machine* m = Machine();
    return !ErrorOccurred && m && m->HasStarted() && !m->IsFinished();
}

void Vor_MythosEvent::ExecuteEvent() {
    engine::fsm::Machine* m = Machine();
    if (!m) return;
    // Cleared before the start, because IsRunning stays false while the error is set.
    ErrorOccurred = false;
    m->SendEvent(engine::fsm::EventId::Get(Vor_Globals::Event_Begin_Mythos));
}

void Vor_MythosEvent::EndEvent() {
    if (engine::fsm::Machine* m = Machine()) m->Stop();
}

void Vor_MythosEvent::CheckForError() {
    const engine::fsm::Machine* m = Machine();
    const engine::fsm::State* active = m ? m->activeState() : nullptr;
    if (!active) return;
    std::string upper = active->name();
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A state counts as live only if it has a transition and no "finish" anywhere in its name, so
    // "Finish Event" is stuck even with transitions. Marking it makes IsRunning false, which ends
    // a wait on it.
    if (!active->transitions().empty() && upper.find("FINISH") == std::string::npos) return;
    ErrorOccurred = true;
    ErrorMessage = "An error occurred. Skipping event... Fsm: " + gameObject()->name() + ", ActiveState: " + active->name();
}
