#pragma once
// Sending events beyond one machine: to every machine of an object, to all machines of the loaded
// scenes, and after a delay. Delayed events are delivered at the start of the frame on which their
// time (game time, scaled) has come.

#include <memory>

#include "engine/fsm/EventId.h"

namespace engine {
class GameObject;
}

namespace engine::fsm {

class Machine;

namespace detail {
struct DelayedRecord {
    bool cancelled = false;
    bool sent = false;
};
}  // namespace detail

/// A handle to an event sent after a delay. Copyable; an empty handle was never sent.
class DelayedEvent {
public:
    DelayedEvent() = default;
    explicit DelayedEvent(std::shared_ptr<detail::DelayedRecord> record) : record_(std::move(record)) {}

    /// The event will not be sent (nothing when it was sent already).
    void Cancel() const {
        if (record_ && !record_->sent) record_->cancelled = true;
    }
    /// The delay passed and the event was handed to its machines.
    bool WasSent() const { return record_ && record_->sent; }
    /// Waiting for its time.
    bool IsPending() const { return record_ && !record_->sent && !record_->cancelled; }
    bool WasCancelled() const { return record_ && record_->cancelled; }
    /// Whether the handle stands for a delayed event at all.
    explicit operator bool() const { return record_ != nullptr; }

private:
    std::shared_ptr<detail::DelayedRecord> record_;
};

/// Sends to every machine of the object, in component order.
void SendToObject(GameObject& object, EventId event, const Machine* exclude = nullptr);
/// Sends to every machine on the active objects of the loaded scenes (scene order, depth first).
void Broadcast(EventId event, const Machine* exclude = nullptr);
/// Sends to one machine after `seconds` of game time; the machine may be gone by then (the
/// event is dropped).
DelayedEvent SendEventDelayed(Machine& target, EventId event, float seconds);

}  // namespace engine::fsm
