// Running a machine: start and stop, enabling, events, transitions, and the passes over the active
// state's actions.
#include "engine/core/Log.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/fsm/detail/Runtime.h"

namespace engine::fsm {
namespace {

// A machine that keeps switching states without waiting for a frame is caught in a loop.
constexpr int kMaxTransitionsAtOnce = 1000;

}  // namespace

// Awake and Start both come through here; created_ gives each action one OnCreate, and an action
// added between the two calls still gets its own.
void Machine::CreateActions() {
    for (const auto& s : states_)
        for (const auto& a : s->actions_)
            if (!a->created_) {
                // Set before the call, so an OnCreate that leads back here does not run twice.
                a->created_ = true;
                a->OnCreate();
            }
}

void Machine::Start() {
    if (started_ && !finished_) return;
    CreateActions();
    started_ = true;
    finished_ = false;
    stoppedByDisable_ = false;
    // With no valid start state the machine is left started but without an active state, and
    // events and passes then return early on active_ < 0.
    active_ = state(startState_) ? startState_ : -1;
    if (active_ < 0) {
        if (!states_.empty()) Log::Error("FSM " + name_ + ": the start state is missing");
        return;
    }
    // Start can be called from inside a pass or an event handler, so the old value is put back
    // instead of false. In that case the Pump below returns at once and the outer one does the
    // work.
    const bool wasBusy = busy_;
    busy_ = true;
    ++serial_;
    EnterActive();
    busy_ = wasBusy;
    Pump();
}

// Also works on a machine that never started: finished_ becomes true, and that keeps
// MachineComponent::Start from starting it on the first frame.
void Machine::Stop() {
    const bool wasRunning = started_ && !finished_;
    if (wasRunning && active_ >= 0) {
        const bool wasBusy = busy_;
        busy_ = true;  // events sent from OnExit have nowhere to go
        ExitActive();
        busy_ = wasBusy;
    }
    active_ = -1;
    ++serial_;
    started_ = false;
    finished_ = true;
    // Drops what OnExit queued. The head goes back to 0 with it: if Stop runs inside Pump with the
    // head at 3, events queued after a restart would otherwise be skipped until the fourth.
    queue_.clear();
    queueHead_ = 0;
    finishCheck_ = false;
    detail::Runtime::Current().CancelFrom(this);
}

void Machine::Restart() {
    Stop();
    Start();
}

// Without restartOnEnable_ only the flag changes: the active state stays entered and goes on when
// enabled again, while events sent in between are dropped.
void Machine::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!restartOnEnable_) return;
    if (!enabled && IsRunning()) {
        Stop();
        // Tells a stop made by disabling from one made by code, so that enabling does not revive a
        // machine that was stopped on purpose.
        stoppedByDisable_ = true;
    } else if (enabled && stoppedByDisable_) {
        Start();
    }
}

// --- events ---

void Machine::SendEvent(EventId event) {
    // Sent while busy_, the event waits in the queue, so an action's event causes no transition
    // until the running pass has ended.
    if (!event.IsSet() || !IsRunning() || !enabled_) return;
    queue_.push_back(event);
    Pump();
}

void Machine::SendEvent(std::string_view eventName) {
    if (auto event = EventId::Find(eventName)) SendEvent(*event);
}

void Machine::SendEvent(const EventTarget& target, EventId event) {
    if (!event.IsSet()) return;
    switch (target.kind) {
        case EventTarget::Kind::Self: SendEvent(event); return;
        case EventTarget::Kind::GameObject:
            if (GameObject* go = Resolve(target.object)) SendToObject(*go, event);
            return;
        case EventTarget::Kind::Machine:
            if (GameObject* go = Resolve(target.object)) {
                for (Machine* m : MachinesOf(*go)) {
                    // The first machine with the name takes the event even if it is stopped or
                    // disabled and so drops it; later namesakes are not tried.
                    if (m->name() != target.machineName) continue;
                    m->SendEvent(event);
                    return;
                }
            }
            return;
        case EventTarget::Kind::Broadcast: Broadcast(event, target.excludeSelf ? this : nullptr); return;
    }
}

DelayedEvent Machine::SendEventDelayed(EventId event, float seconds) {
    return SendEventDelayed(EventTarget::Self(), event, seconds);
}

DelayedEvent Machine::SendEventDelayed(const EventTarget& target, EventId event, float seconds) {
    return detail::Runtime::Current().Schedule(target, event, seconds, this, nullptr);
}

// Handles queued events (and the FINISHED of a completed state) until there is nothing left.
// Runs only when no pass over the actions is under way; a pass calls it when it ends.
void Machine::Pump() {
    if (busy_) return;
    busy_ = true;
    int transitions = 0;
    for (;;) {
        if (queueHead_ < queue_.size()) {
            // Copied out because handling the event can grow or clear the queue.
            const EventId event = queue_[queueHead_++];
            HandleEvent(event, transitions);
            continue;
        }
        queue_.clear();
        queueHead_ = 0;
        // Queued events go before FINISHED, so an event sent by the last action to finish can
        // leave the state first. The flag is cleared before the call because entering the next
        // state sets it again.
        if (finishCheck_) {
            finishCheck_ = false;
            if (IsRunning() && active_ >= 0 && AllFinished()) HandleEvent(EventId::Finished(), transitions);
            continue;
        }
        break;
    }
    busy_ = false;
}

// The active actions see the event first, then global transitions are tried, then the state's own.
// A transition to the current state exits and enters it again.
void Machine::HandleEvent(EventId event, int& transitions) {
    if (!IsRunning() || !enabled_ || active_ < 0) return;
    State& s = *states_[active_];
    const std::uint32_t serial = serial_;
    for (std::size_t i = 0; i < s.actions_.size(); ++i) {
        Action& a = *s.actions_[i];
        if (!a.entered_) continue;
        a.OnEvent(event);
        // A changed serial means the action stopped or restarted the machine, so the event no
        // longer belongs to the state now active.
        if (serial_ != serial) return;
    }
    int target = -1;
    for (const Transition& t : globalTransitions_)
        if (t.event == event) {
            target = t.target;
            break;
        }
    if (target < 0) target = s.TransitionTarget(event);
    if (!state(target)) return;
    // Counted over one Pump: 1000 transitions go through, and the 1001st is refused before
    // ExitActive, so the machine stays in its current state with an empty queue.
    if (++transitions > kMaxTransitionsAtOnce) {
        Log::Error("FSM " + name_ + ": more than " + std::to_string(kMaxTransitionsAtOnce) +
                   " transitions without a pause; stopped in state " + s.name());
        queue_.clear();
        queueHead_ = 0;
        finishCheck_ = false;
        return;
    }
    ExitActive();
    if (!IsRunning()) return;  // an OnExit stopped the machine
    active_ = target;
    ++serial_;
    EnterActive();
}

void Machine::EnterActive() {
    State& s = *states_[active_];
    const std::uint32_t serial = serial_;
    for (std::size_t i = 0; i < s.actions_.size(); ++i) {
        Action& a = *s.actions_[i];
        // An action skipped here keeps entered_ false, which leaves it out of events, passes,
        // OnExit and AllFinished.
        if (!a.enabled_) continue;
        a.finished_ = false;
        // Set before OnEnter, so if that call stops the machine this action still gets its OnExit,
        // while the ones after it, not yet entered, do not.
        a.entered_ = true;
        a.OnEnter();
        if (serial_ != serial) return;  // the entry stopped or restarted the machine
    }
    // Lets Pump send FINISHED right away when the actions finished during entry or the state has
    // none.
    finishCheck_ = true;
}

void Machine::ExitActive() {
    State& s = *states_[active_];
    for (std::size_t i = 0; i < s.actions_.size(); ++i) {
        Action& a = *s.actions_[i];
        if (!a.entered_) continue;
        // Cleared first, so a Stop called from OnExit does not exit the same action twice.
        a.entered_ = false;
        a.OnExit();
    }
    ++serial_;
}

bool Machine::AllFinished() const {
    for (const auto& a : states_[active_]->actions_)
        if (a->entered_ && !a->finished_) return false;
    return true;
}

void Machine::OnActionFinished() {
    finishCheck_ = true;
    Pump();
}

// --- passes ---

void Machine::RunPass(unsigned flag, void (Action::*hook)()) {
    if (!IsRunning() || !enabled_ || active_ < 0) return;
    State& s = *states_[active_];
    const std::uint32_t serial = serial_;
    const bool wasBusy = busy_;
    busy_ = true;
    for (std::size_t i = 0; i < s.actions_.size(); ++i) {
        Action& a = *s.actions_[i];
        if (!a.entered_ || a.finished_ || !(a.wants_ & flag)) continue;
        (a.*hook)();
        // Breaks instead of returning, because busy_ must be restored and the events queued during
        // the pass still need Pump.
        if (serial_ != serial) break;
    }
    busy_ = wasBusy;
    Pump();
}

void Machine::Update() { RunPass(Action::kWantsUpdate, &Action::OnUpdate); }
void Machine::LateUpdate() { RunPass(Action::kWantsLateUpdate, &Action::OnLateUpdate); }
void Machine::FixedUpdate() { RunPass(Action::kWantsFixedUpdate, &Action::OnFixedUpdate); }

}  // namespace engine::fsm
