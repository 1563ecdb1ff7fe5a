#pragma once
// The runtime's state of one world: the global variables and the delayed events. Made on first use
// for the current world and destroyed with it (it lives in a frame hook of that world, which also
// delivers the delayed events at the start of each frame).

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/detail/LifeToken.h"
#include "engine/fsm/Events.h"
#include "engine/fsm/Targets.h"
#include "engine/fsm/Variable.h"

namespace engine {
class World;
}

namespace engine::fsm::detail {

struct GlobalStore {
    std::deque<Variable> variables;  ///< stable addresses; indices are the globals' references
    std::deque<Variable> authored;   ///< the values they were declared with, same order
};

class Runtime {
public:
    explicit Runtime(World& world);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime of the current world.
    static Runtime& Current();

    GlobalStore& globals() { return globals_; }

    /// Queues `event` for `direct` when given, else for `target` as seen from `sender`, at game
    /// time now + seconds.
    DelayedEvent Schedule(const EventTarget& target, EventId event, float seconds, Machine* sender,
                          Machine* direct);
    /// Cancels the pending events a machine sent (when it stops).
    void CancelFrom(const Machine* sender);
    std::size_t pendingCount() const { return delayed_.size(); }

    /// Delivers the events whose time has come, in time order (then in sending order).
    void Tick();

private:
    struct Delayed {
        double due = 0.0;
        std::uint64_t order = 0;
        EventId event;
        EventTarget target;
        Machine* sender = nullptr;
        std::shared_ptr<engine::detail::LifeToken> senderLife;
        Machine* direct = nullptr;
        std::shared_ptr<engine::detail::LifeToken> directLife;
        std::shared_ptr<DelayedRecord> record;
    };

    World* world_;
    GlobalStore globals_;
    std::vector<Delayed> delayed_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine::fsm::detail
