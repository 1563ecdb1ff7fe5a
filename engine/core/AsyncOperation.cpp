#include "engine/core/AsyncOperation.h"

#include "engine/core/World.h"

namespace engine {

void AsyncOperation::Complete() {
    if (done_.exchange(true, std::memory_order_acq_rel)) return;
    progress_.store(1.0f, std::memory_order_relaxed);
    // Listeners run on the main thread at the start of the next frame, whoever completed it.
    std::weak_ptr<AsyncOperation> weak = weak_from_this();
    if (weak.expired()) return;
    World::PostToCurrent([weak] {
        if (auto self = weak.lock()) {
            auto listeners = std::move(self->completed);
            self->completed = {};
            listeners.Invoke(*self);
        }
    });
}

}  // namespace engine
