#pragma once
// Routines: C++20 coroutines that pause with `co_await` and resume on later frames.
//
//   engine::Routine Blink(Ref<Sprite> s) { while (s) { s->Toggle(); co_await engine::WaitForSeconds{0.5f}; } }
//   behaviour->StartCoroutine(Blink(sprite));
//
// A routine is a member function or a free function taking its arguments by value; a lambda with
// captures is never a coroutine (its captures die before it resumes).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/detail/LifeToken.h"

namespace engine {

class Behaviour;

/// What a paused routine waits for.
enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Condition, EndOfFrame, Routine, Async, Done };

struct NextFrame {};
struct EndOfFrame {};
/// Game time (scaled by `Time::timeScale`). Resumes on a later frame, also for 0 seconds.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// Constructors rather than aggregates: g++ 12 runs an aggregate member's cleanup a second time
// when the aggregate is a co_await operand.
/// Goes on at once when the predicate already holds; otherwise checks once a frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

namespace detail {
class Scheduler;
struct RoutineStatus {
    bool done = false;            ///< ran to its end
    bool stopped = false;         ///< killed before its end
    bool stopRequested = false;   ///< stop asked while it was running; carried out at its next pause
    int running = 0;              ///< >0 while inside a resume
    void* frame = nullptr;        ///< the coroutine frame while it lives
    std::size_t slot = SIZE_MAX;  ///< index in the scheduler's list
    Behaviour* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::shared_ptr<RoutineStatus> nested;  ///< a routine awaited in place, stopped with this one
    void* waitingParent = nullptr;          ///< the frame awaiting this one in place
};

struct Wait {
    WaitKind kind = WaitKind::None;
    std::uint64_t frame = 0;  ///< the frame the wait began in
    double until = 0.0;
    std::function<bool()> predicate;
    bool whileMode = false;
    bool duringEndOfFrame = false;  ///< an end-of-frame wait begun inside that phase
    std::shared_ptr<RoutineStatus> child;
    std::shared_ptr<AsyncOperation> op;
};
}  // namespace detail

class Routine;

/// A copyable observer of a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineStatus> status) : status_(std::move(status)) {}
    bool IsRunning() const { return status_ && !status_->done && !status_->stopped; }
    bool IsDone() const { return status_ && status_->done; }
    bool WasStopped() const { return status_ && status_->stopped; }
    explicit operator bool() const { return status_ != nullptr; }
    void Stop() const;
    const std::shared_ptr<detail::RoutineStatus>& status() const { return status_; }

private:
    std::shared_ptr<detail::RoutineStatus> status_;
};

/// Owns its coroutine (move-only). Started on a behaviour, or stepped by hand with MoveNext.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::Wait wait;
        std::shared_ptr<detail::RoutineStatus> status = std::make_shared<detail::RoutineStatus>();
        detail::Scheduler* scheduler = nullptr;  ///< null while stepped by hand
        std::unique_ptr<Routine> manualChild;    ///< a routine awaited while stepped by hand

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class A>
        A&& await_transform(A&& awaiter) requires requires { awaiter.await_ready(); }
        {
            return std::forward<A>(awaiter);
        }
        auto await_transform(NextFrame);
        auto await_transform(EndOfFrame);
        auto await_transform(WaitForSeconds w);
        auto await_transform(WaitForSecondsRealtime w);
        auto await_transform(const WaitUntil& w);
        auto await_transform(const WaitWhile& w);
        auto await_transform(Routine&& child);
        auto await_transform(const RoutineHandle& handle);
        auto await_transform(AsyncOperation& op);
        /// The operation must be owned by a shared_ptr (it is kept alive while awaited).
        template <class T>
            requires std::is_base_of_v<AsyncOperation, T>
        auto await_transform(const std::shared_ptr<T>& op);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;  // a routine owns its coroutine: move it, or keep a RoutineHandle
    ~Routine();

    /// Steps a routine by hand: resumes it once (stepping an awaited routine first) and tells whether
    /// it still has work. Waits on time or conditions are not checked here: the caller decides when.
    bool MoveNext();
    WaitKind CurrentWait() const;
    /// The unfinished operation this routine waits on (looking into the routine it awaits in place
    /// while stepped by hand), or null. A hand-stepper that resumes past it would read an unfinished
    /// result: it waits for the operation first, or gives up.
    std::shared_ptr<AsyncOperation> PendingOperation() const;
    bool IsDone() const { return !h_ || h_.done(); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    friend class detail::Scheduler;
    explicit Routine(Handle h) : h_(h) {}
    Handle Release() { return std::exchange(h_, {}); }
    Handle h_;
};

}  // namespace engine

#include "engine/core/detail/RoutineAwaiters.h"
