/*
 * Passes an action's requests on to the machine that holds it, behind a null check. An action
 * without a machine can still be called: lookups give null, events go nowhere, and delayed events
 * and coroutines give default handles. Finish() is the one call here that changes the action
 * itself.
 */
#include "engine/fsm/Action.h"

#include "engine/assets/TypeInfo.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineComponent.h"

namespace engine::fsm {

// The machine link, state index and run flags are left to their member initialisers, so a copy
// starts unentered and unfinished.
Action::Action(const Action& other) : type_(other.type_), enabled_(other.enabled_) {}

void Action::Finish() {
    if (finished_) return;
    // Set before the machine is told, so a repeated or nested Finish() returns early and the
    // action is reported once.
    finished_ = true;
    // Only an entry of the active state can complete it.
    if (entered_ && machine_) machine_->OnActionFinished();
}

const std::string& Action::typeName() const {
    static const std::string kUnknown = "Action";
    return type_ ? type_->name() : kUnknown;
}

State* Action::state() const { return machine_ ? machine_->state(stateIndex_) : nullptr; }

GameObject* Action::owner() const { return machine_ ? machine_->owner() : nullptr; }

Variable* Action::LookupRef(VarRef ref, VariableType type, bool isArray) const {
    return machine_ ? machine_->Lookup(ref, type, isArray) : nullptr;
}

void Action::SendEvent(EventId event) const {
    if (machine_) machine_->SendEvent(event);
}

void Action::SendEvent(const EventTarget& target, EventId event) const {
    if (machine_) machine_->SendEvent(target, event);
}

DelayedEvent Action::SendEventDelayed(EventId event, float seconds) const {
    return machine_ ? machine_->SendEventDelayed(event, seconds) : DelayedEvent{};
}

DelayedEvent Action::SendEventDelayed(const EventTarget& target, EventId event, float seconds) const {
    return machine_ ? machine_->SendEventDelayed(target, event, seconds) : DelayedEvent{};
}

GameObject* Action::Resolve(const ObjectRef& ref) const { return machine_ ? machine_->Resolve(ref) : nullptr; }

RoutineHandle Action::StartCoroutine(Routine routine) const {
    MachineComponent* host = machine_ ? machine_->host() : nullptr;
    return host ? host->StartCoroutine(std::move(routine)) : RoutineHandle{};
}

}  // namespace engine::fsm
