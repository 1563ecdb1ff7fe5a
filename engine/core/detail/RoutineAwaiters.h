#pragma once
// The awaiters behind Routine's co_await forms. Included by Routine.h only.

#include <cstdint>
#include <vector>

namespace engine::detail {

std::uint64_t CurrentFrame();
double CurrentTime();
double CurrentRealtime();
bool InEndOfFramePhase();

class Scheduler {
public:
    /// Takes the routine, runs its first step inside the call, and gives its status.
    std::shared_ptr<RoutineStatus> Start(Routine routine, Behaviour* owner);
    /// Resumes the routines whose frame, time, condition, routine or operation wait is over.
    void ResumeWaiting();
    /// Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    void Stop(const std::shared_ptr<RoutineStatus>& status);
    void StopAllOf(const Behaviour* owner);
    /// Destroys every routine (world teardown).
    void Clear();
    std::size_t Count() const { return list_.size() - holes_; }
    ~Scheduler() { Clear(); }

private:
    void Step(Routine::Handle h);
    void Kill(Routine::Handle h);
    bool IsReady(const Wait& wait) const;
    void Compact();

    std::vector<Routine::Handle> list_;
    std::size_t holes_ = 0;
};

template <class Fill>
struct SimpleAwaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        Wait& w = h.promise().wait;
        w = Wait{};
        w.frame = CurrentFrame();
        fill(w);
    }
    void await_resume() const noexcept {}
};
template <class Fill>
SimpleAwaiter(Fill) -> SimpleAwaiter<Fill>;

// Awaiters hold only pointers to the co_await operand (which lives in the coroutine frame until
// the await ends), so they stay trivially copyable: g++ 12 may copy awaiters behind our back.
struct ConditionAwaiter {
    const std::function<bool()>* predicate;
    bool whileMode;
    bool await_ready() const { return !*predicate || (*predicate)() != whileMode; }
    void await_suspend(Routine::Handle h) {
        Wait& w = h.promise().wait;
        w = Wait{};
        w.kind = WaitKind::Condition;
        w.frame = CurrentFrame();
        w.predicate = *predicate;
        w.whileMode = whileMode;
    }
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    Routine* child;
    bool await_ready() const noexcept { return !*child; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct HandleAwaiter {
    const RoutineHandle* handle;
    bool await_ready() const noexcept { return !handle->status() || handle->status()->done; }
    void await_suspend(Routine::Handle h) {
        Wait& w = h.promise().wait;
        w = Wait{};
        w.kind = WaitKind::Routine;
        w.frame = CurrentFrame();
        w.child = handle->status();
    }
    void await_resume() const noexcept {}
};

struct AsyncAwaiter {
    AsyncOperation* op;
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(Routine::Handle h) {
        Wait& w = h.promise().wait;
        w = Wait{};
        w.kind = WaitKind::Async;
        w.frame = CurrentFrame();
        w.op = op->shared_from_this();
    }
    void await_resume() const noexcept {}
};

}  // namespace engine::detail

namespace engine {

inline auto Routine::promise_type::await_transform(NextFrame) {
    return detail::SimpleAwaiter{[](detail::Wait& w) { w.kind = WaitKind::NextFrame; }};
}
inline auto Routine::promise_type::await_transform(EndOfFrame) {
    return detail::SimpleAwaiter{[](detail::Wait& w) {
        w.kind = WaitKind::EndOfFrame;
        w.duringEndOfFrame = detail::InEndOfFramePhase();
    }};
}
inline auto Routine::promise_type::await_transform(WaitForSeconds s) {
    return detail::SimpleAwaiter{[s](detail::Wait& w) {
        w.kind = WaitKind::Seconds;
        w.until = detail::CurrentTime() + s.seconds;
    }};
}
inline auto Routine::promise_type::await_transform(WaitForSecondsRealtime s) {
    return detail::SimpleAwaiter{[s](detail::Wait& w) {
        w.kind = WaitKind::SecondsRealtime;
        w.until = detail::CurrentRealtime() + s.seconds;
    }};
}
inline auto Routine::promise_type::await_transform(const WaitUntil& c) {
    return detail::ConditionAwaiter{&c.predicate, false};
}
inline auto Routine::promise_type::await_transform(const WaitWhile& c) {
    return detail::ConditionAwaiter{&c.predicate, true};
}
inline auto Routine::promise_type::await_transform(Routine&& child) { return detail::NestedAwaiter{&child}; }
inline auto Routine::promise_type::await_transform(const RoutineHandle& handle) {
    return detail::HandleAwaiter{&handle};
}
inline auto Routine::promise_type::await_transform(AsyncOperation& op) { return detail::AsyncAwaiter{&op}; }
template <class T>
    requires std::is_base_of_v<AsyncOperation, T>
auto Routine::promise_type::await_transform(const std::shared_ptr<T>& op) {
    return detail::AsyncAwaiter{op.get()};
}

}  // namespace engine
