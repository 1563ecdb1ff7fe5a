#pragma once
// Task<T>: work run on the thread pool whose result the main thread polls (`IsCompleted`) or
// awaits in a routine; `operation()->completed` is raised on the main thread.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "engine/threads/ThreadPool.h"

namespace engine {

namespace detail {
template <class T>
struct TaskState : AsyncOperation {
    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
    std::optional<T> value;
    std::string error;  ///< what the work threw; empty on success
};
template <>
struct TaskState<void> : AsyncOperation {
    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
    std::string error;
};
}  // namespace detail

template <class T>
class Task {
public:
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    /// Thread-safe: the work has ended (with a value or an error).
    bool IsCompleted() const {
        if (!state_) return false;
        std::lock_guard lock(state_->mutex);
        return state_->finished;
    }
    bool IsFaulted() const {
        if (!state_) return false;
        std::lock_guard lock(state_->mutex);
        return state_->finished && !state_->error.empty();
    }
    std::string Error() const {
        if (!state_) return "no task";
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    /// Blocks until the work has ended. Never call on the main thread while the work needs it.
    void Wait() const {
        if (!state_) return;
        std::unique_lock lock(state_->mutex);
        state_->cv.wait(lock, [this] { return state_->finished; });
    }
    /// The value; only after IsCompleted and not IsFaulted.
    template <class U = T>
        requires(!std::is_void_v<U>)
    const U& Result() const {
        return *state_->value;
    }
    /// Awaitable in routines: `co_await task.operation();`
    std::shared_ptr<AsyncOperation> operation() const { return state_; }
    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

/// Runs `work` on the shared pool.
template <class F, class T = std::invoke_result_t<F>>
Task<T> RunTask(F work) {
    auto state = std::make_shared<detail::TaskState<T>>();
    ThreadPool::Queue([state, work = std::move(work)]() mutable {
        std::string error;
        try {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                auto v = work();
                std::lock_guard lock(state->mutex);
                state->value.emplace(std::move(v));
            }
        } catch (const std::exception& e) {
            error = e.what()[0] ? e.what() : "exception";
        } catch (...) {
            error = "unknown exception";
        }
        // Hand the completion to the main thread before waking waiters, so a waiter that then
        // tears the world down finds nothing still in flight.
        state->Complete();
        {
            std::lock_guard lock(state->mutex);
            state->error = std::move(error);
            state->finished = true;
        }
        state->cv.notify_all();
    });
    return Task<T>(state);
}

/// Runs `fn` on the main thread at the start of the next frame (thread-safe).
inline void RunOnMainThread(std::function<void()> fn) { World::PostToCurrent(std::move(fn)); }

}  // namespace engine
