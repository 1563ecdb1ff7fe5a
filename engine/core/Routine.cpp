/*
 * Runs coroutines either by hand through MoveNext or through the Scheduler, which takes over the
 * frame in Start and resumes it once its wait is ready. A RoutineStatus, shared by the promise,
 * handles and awaiting routines, outlives the frame and tells how it ended. Kill does not destroy
 * a frame in the middle of a resume: it records the request, and Step carries it out at the next
 * pause. Removed routines leave null slots in the list, which are closed up only after a resume
 * pass.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Rethrows to recover the exception's type for the log. Nothing escapes, so the coroutine goes on
// to its final suspend and counts as done.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Unknown exception in a routine");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = std::exchange(other.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (!h_) return;
    // The copy keeps the status alive past the promise, and handles see the outcome before the
    // frame goes. A routine given to Start has already released its handle and does not get here.
    auto status = h_.promise().status;
    if (!status->done) status->stopped = true;
    status->frame = nullptr;
    h_.destroy();
}

bool Routine::MoveNext() {
    if (!h_ || h_.done()) return false;
    auto& p = h_.promise();
    // An awaited child is stepped first. When it ends, the parent resumes within this same call,
    // so no step is lost between them.
    if (p.manualChild) {
        if (p.manualChild->MoveNext()) return true;
        p.manualChild.reset();
    }
    // Cleared before resuming, so the next co_await starts from an empty wait.
    p.wait = {};
    auto status = p.status;
    ++status->running;
    h_.resume();
    --status->running;
    if (h_.done()) {
        status->done = true;
        return false;
    }
    return true;
}

WaitKind Routine::CurrentWait() const {
    if (!h_ || h_.done()) return WaitKind::Done;
    const auto& p = h_.promise();
    if (p.manualChild) return WaitKind::Routine;
    return p.wait.kind;
}

std::shared_ptr<AsyncOperation> Routine::PendingOperation() const {
    if (!h_ || h_.done()) return nullptr;
    const auto& p = h_.promise();
    if (p.manualChild) return p.manualChild->PendingOperation();
    if (p.wait.kind == WaitKind::Async && p.wait.op && !p.wait.op->isDone()) return p.wait.op;
    return nullptr;
}

void RoutineHandle::Stop() const {
    if (status_ && World::Exists()) World::Current().scheduler().Stop(status_);
}

namespace detail {

namespace {
bool g_inEndOfFrame = false;
}
bool InEndOfFramePhase() { return g_inEndOfFrame; }

// Returning false resumes the parent at once; returning true leaves it paused until the child
// ends.
bool NestedAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    if (!p.scheduler) {
        // Stepped by hand: the parent's MoveNext steps the child until it ends.
        if (!child->MoveNext()) return false;
        p.manualChild = std::make_unique<Routine>(std::move(*child));
        return true;
    }
    auto status = p.scheduler->Start(std::move(*child), p.status->owner);
    if (!status || status->done) return false;  // finished in its first step: go straight on
    p.wait = Wait{};
    p.wait.kind = WaitKind::Routine;
    p.wait.frame = CurrentFrame();
    p.wait.child = status;
    // The links run both ways: nested lets Kill stop the child with its parent, and waitingParent
    // lets Step resume the parent when the child ends. They are set after Start, so a child that
    // ends in its first step does not also try to resume a parent still inside its own resume.
    p.status->nested = status;
    status->waitingParent = h.address();
    return true;
}

// Takes the frame from the Routine into the list and runs its first step before returning, so the
// status may already be done. An empty routine gives null.
std::shared_ptr<RoutineStatus> Scheduler::Start(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return nullptr;
    auto& p = h.promise();
    p.scheduler = this;
    auto status = p.status;
    status->owner = owner;
    status->ownerLife = owner ? LifeOf(owner) : nullptr;
    status->frame = h.address();
    status->slot = list_.size();
    list_.push_back(h);
    Step(h);
    return status;
}

void Scheduler::Step(Routine::Handle h) {
    auto& promise = h.promise();
    RoutineStatus* status = promise.status.get();  // the promise keeps it alive until Kill below
    Wait& w = promise.wait;
    w.kind = WaitKind::None;
    if (w.predicate) w.predicate = nullptr;
    if (w.child) w.child.reset();
    if (w.op) w.op.reset();
    ++status->running;
    h.resume();
    --status->running;
    if (h.done()) {
        status->done = true;
        // Kill destroys the promise and its hold on the status; this copy keeps it for the
        // comparison below.
        auto keep = promise.status;
        void* parent = std::exchange(status->waitingParent, nullptr);
        Kill(h);
        // A parent awaiting this routine in place goes on right away, as after a call.
        if (parent) {
            auto ph = Routine::Handle::from_address(parent);
            auto pstatus = ph.promise().status;
            // The parent goes on only if it is paused, not stopped, and still waiting for this
            // very routine.
            if (pstatus->running == 0 && !pstatus->stopped && ph.promise().wait.child == keep) {
                pstatus->nested.reset();
                Step(ph);
            }
        }
        return;
    }
    // Carries out a stop asked for during the resume, now that the frame is suspended.
    if (status->stopRequested && status->running == 0) Kill(h);
}

void Scheduler::Kill(Routine::Handle h) {
    auto status = h.promise().status;
    if (status->running > 0) {
        status->stopRequested = true;  // carried out when it next pauses
        return;
    }
    if (!status->done) status->stopped = true;
    // The slot is emptied rather than erased, so the other routines' slots and any loop over the
    // list stay valid.
    if (status->slot < list_.size() && list_[status->slot] == h) {
        list_[status->slot] = nullptr;
        ++holes_;
    }
    status->slot = SIZE_MAX;
    // Cleared before destroy, because destructors of the routine's locals may run code that looks
    // at this status.
    status->frame = nullptr;
    // The awaited child stops with it; a child it only observed does not.
    auto nested = std::move(status->nested);
    // Without this, a child ending later would try to resume a destroyed frame.
    if (auto& child = h.promise().wait.child) child->waitingParent = nullptr;
    h.destroy();
    if (nested) Stop(nested);
}

void Scheduler::Stop(const std::shared_ptr<RoutineStatus>& status) {
    if (!status || status->done || status->stopped) return;
    if (!status->frame) {
        status->stopped = true;
        return;
    }
    Kill(Routine::Handle::from_address(status->frame));
}

void Scheduler::StopAllOf(const Behaviour* owner) {
    // The size is read again on each turn, since destroying a frame can run code that changes the
    // list. Awaited children share the parent's owner, and may already be gone when their slot
    // comes up.
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i] && list_[i].promise().status->owner == owner) Kill(list_[i]);
}

// A timed wait needs a later frame as well as its time: zero seconds begun in frame 10 is ready in
// frame 11. The predicate is compared with whileMode, so WaitUntil ends on true and WaitWhile on
// false. End-of-frame waits fall to the default and are left to ResumeEndOfFrame.
bool Scheduler::IsReady(const Wait& w) const {
    switch (w.kind) {
        case WaitKind::NextFrame: return CurrentFrame() > w.frame;
        case WaitKind::Seconds: return CurrentFrame() > w.frame && CurrentTime() >= w.until;
        case WaitKind::SecondsRealtime: return CurrentFrame() > w.frame && CurrentRealtime() >= w.until;
        case WaitKind::Condition:
            return CurrentFrame() > w.frame && (!w.predicate || w.predicate() != w.whileMode);
        case WaitKind::Routine: return w.child && w.child->done;
        case WaitKind::Async: return !w.op || w.op->isDone();
        default: return false;
    }
}

void Scheduler::ResumeWaiting() {
    // Fixed before the loop, so routines started during the pass are not visited until the next
    // one.
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle h = list_[i];
        if (!h || h.promise().status->running > 0) continue;
        if (IsReady(h.promise().wait)) Step(h);
    }
    Compact();
}

void Scheduler::ResumeEndOfFrame() {
    const std::size_t n = list_.size();
    const std::uint64_t frame = CurrentFrame();
    g_inEndOfFrame = true;
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle h = list_[i];
        if (!h || h.promise().status->running > 0) continue;
        // A wait begun earlier in frame 7 resumes at the end of frame 7; one begun inside that
        // phase has to wait for frame 8.
        const Wait& w = h.promise().wait;
        // Only waits that began before this phase; one begun here waits for the next frame's end.
        if (w.kind == WaitKind::EndOfFrame && (w.frame < frame || !w.duringEndOfFrame)) Step(h);
    }
    g_inEndOfFrame = false;
    Compact();
}

void Scheduler::Compact() {
    // Compacts once at least a quarter of the slots are empty: of 10 slots, 2 holes are left alone
    // and 3 are closed.
    if (holes_ == 0 || holes_ * 4 < list_.size()) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < list_.size(); ++r) {
        if (!list_[r]) continue;
        // Kill finds a routine by its slot, so the index must move with the handle.
        list_[r].promise().status->slot = w;
        list_[w++] = list_[r];
    }
    list_.resize(w);
    holes_ = 0;
}

void Scheduler::Clear() {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (!list_[i]) continue;
        auto status = list_[i].promise().status;
        status->running = 0;
        status->stopped = status->stopped || !status->done;
        status->frame = nullptr;
        // The child is only released here, as it has its own entry in this list.
        status->nested.reset();
        Routine::Handle h = list_[i];
        list_[i] = nullptr;
        h.destroy();
    }
    list_.clear();
    holes_ = 0;
}

}  // namespace detail
}  // namespace engine
