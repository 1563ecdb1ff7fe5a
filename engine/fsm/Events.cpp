/*
 * Sends an event to the machines of one object or of all components found, or passes it to the
 * runtime to schedule for later. The two immediate forms ignore an unset event and share one loop.
 */
#include "engine/fsm/Events.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/fsm/detail/Runtime.h"

namespace engine::fsm {
namespace {

// Handlers may destroy machines: work on handles taken before the first send.
void SendToAll(const std::vector<MachineComponent*>& components, EventId event, const Machine* exclude) {
    std::vector<Ref<MachineComponent>> targets(components.begin(), components.end());
    // Each handle is resolved just before its send, so a component destroyed by an earlier handler
    // is skipped.
    for (auto& ref : targets)
        if (MachineComponent* c = ref.get(); c && &c->machine() != exclude) c->machine().SendEvent(event);
}

}  // namespace

void SendToObject(GameObject& object, EventId event, const Machine* exclude) {
    if (!event.IsSet()) return;
    SendToAll(object.GetComponents<MachineComponent>(), event, exclude);
}

void Broadcast(EventId event, const Machine* exclude) {
    if (!event.IsSet()) return;
    SendToAll(FindObjectsOfType<MachineComponent>(), event, exclude);
}

DelayedEvent SendEventDelayed(Machine& target, EventId event, float seconds) {
    return detail::Runtime::Current().Schedule(EventTarget::Self(), event, seconds, nullptr, &target);
}

}  // namespace engine::fsm
