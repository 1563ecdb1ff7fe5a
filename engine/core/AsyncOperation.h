#pragma once
// An operation that finishes on a later frame (resource and scene loads, web requests, tasks).
// Routines can `co_await` one. Progress and completion may be set from any thread; the
// `completed` event always fires on the main thread.

#include <atomic>
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    /// In [0, 1]; 1 once done.
    float progress() const { return progress_.load(std::memory_order_relaxed); }

    /// Main thread only. Raised once when the operation completes (next frame when added after).
    Event<AsyncOperation&> completed;

    /// Scene loads: while false, the load stops short of building its scene (progress 0.9, not
    /// done), its file read and parsed; set it back to true to let it finish. True by default.
    bool allowSceneActivation() const { return allowActivation_.load(std::memory_order_acquire); }
    void setAllowSceneActivation(bool allow) { allowActivation_.store(allow, std::memory_order_release); }

    void SetProgress(float value) { progress_.store(value, std::memory_order_relaxed); }
    /// Marks the operation done; the `completed` event is raised on the main thread.
    void Complete();

private:
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> allowActivation_{true};
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
