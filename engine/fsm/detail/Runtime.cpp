/*
 * Holds delayed events and delivers them from a frame hook on the world. `Schedule` queues an
 * entry and returns a handle sharing its record, through which cancelling and sending become
 * visible to both sides. `Tick` takes the due entries out of the queue, then delivers them in
 * order of time.
 */
#include "engine/fsm/detail/Runtime.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"

namespace engine::fsm::detail {
namespace {

Runtime* g_runtime = nullptr;

}  // namespace

Runtime::Runtime(World& world) : world_(&world) { g_runtime = this; }

// A runtime built later for another world may have replaced the pointer, so it is cleared only if
// it is still this one.
Runtime::~Runtime() {
    if (g_runtime == this) g_runtime = nullptr;
}

Runtime& Runtime::Current() {
    World& world = World::Current();
    if (g_runtime && g_runtime->world_ == &world) return *g_runtime;
    // The world's hook list owns the runtime, so it goes when the world goes (after its objects).
    auto runtime = std::make_shared<Runtime>(world);
    world.AddFrameHook(FramePhase::Input, [runtime] { runtime->Tick(); }, 100);
    return *runtime;
}

DelayedEvent Runtime::Schedule(const EventTarget& target, EventId event, float seconds, Machine* sender,
                               Machine* direct) {
    auto record = std::make_shared<DelayedRecord>();
    if (!event.IsSet()) {
        record->cancelled = true;  // an unset event sends nothing
        return DelayedEvent(record);
    }
    Delayed d;
    // Negative delays are clamped to zero, so the entry falls due at the next tick.
    d.due = Time::time() + std::max(0.0f, seconds);
    d.order = nextOrder_++;
    d.event = event;
    d.target = target;
    d.sender = sender;
    // The life record is kept beside the raw pointer so that delivery can tell whether the machine
    // still exists before touching it.
    if (sender) d.senderLife = sender->life();
    d.direct = direct;
    if (direct) d.directLife = direct->life();
    d.record = record;
    delayed_.push_back(std::move(d));
    return DelayedEvent(std::move(record));
}

void Runtime::CancelFrom(const Machine* sender) {
    if (!sender) return;
    std::erase_if(delayed_, [sender](Delayed& d) {
        if (d.sender != sender) return false;
        d.record->cancelled = true;
        return true;
    });
}

void Runtime::Tick() {
    if (delayed_.empty()) return;
    const double now = Time::time();
    // Due entries move to a local list because a delivery may schedule more events, which would
    // alter `delayed_` during the loop; those wait for a later tick.
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
        if (d.record->cancelled) return true;
        if (d.due > now) return false;
        due.push_back(std::move(d));
        return true;
    });
    // Entries due at the same time go out in the order they were scheduled.
    std::sort(due.begin(), due.end(),
              [](const Delayed& a, const Delayed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Delayed& d : due) {
        // An earlier delivery may have stopped a sender and so cancelled this one.
        if (d.record->cancelled) continue;
        if (d.direct) {
            if (!d.directLife->alive) continue;
            d.record->sent = true;
            d.direct->SendEvent(d.event);
        } else if (d.sender && d.senderLife->alive) {
            d.record->sent = true;
            d.sender->SendEvent(d.target, d.event);
        }
    }
}

}  // namespace engine::fsm::detail
