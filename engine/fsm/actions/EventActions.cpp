/*
 * Actions that send an event on entry or schedule it through a `DelayedEvent` handle, and one that
 * stops the machine. `OnEnter` drops the handle of an earlier run, picks the event and either
 * sends it or stores a new handle, which `OnUpdate` polls until the event has gone out. The random
 * actions keep `last_` between entries, which is what lets `noRepeat` work across visits to the
 * state.
 */
#include "engine/fsm/actions/EventActions.h"

#include "engine/core/Random.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"

namespace engine::fsm::actions {
namespace {

// Below this a delay counts as none: the event goes at once.
constexpr float kNoDelay = 0.001f;

// The index `weights` picks, or -1 when no weight is positive; `skip` is left out when another
// index has weight.
int PickWeighted(const std::vector<float>& weights, int skip) {
    // Negative weights count as zero here and are passed over in the walk below, so both loops
    // agree on the total.
    float total = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (static_cast<int>(i) != skip) total += std::max(0.0f, weights[i]);
    if (total <= 0.0f) {
        // Only the skipped index has weight left, so it is repeated rather than sending nothing.
        if (skip >= 0 && skip < static_cast<int>(weights.size()) && weights[skip] > 0.0f) return skip;
        return -1;
    }
    // Walks the weights, taking each off the draw until it falls inside one. With weights 1, 0, 3
    // the total is 4; a draw of 2.5 passes the first, leaving 1.5, ignores the zero and lands on
    // index 2.
    float pick = engine::Random::Range(0.0f, total);
    int lastPositive = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (static_cast<int>(i) == skip || weights[i] <= 0.0f) continue;
        lastPositive = static_cast<int>(i);
        if (pick < weights[i]) return lastPositive;
        pick -= weights[i];
    }
    return lastPositive;  // the top of the range lands on the last positive weight
}

}  // namespace

void SendEvent::Describe(assets::TypeBuilder<SendEvent>& t) {
    t.Field("eventTarget", &SendEvent::eventTarget)
        .Field("sendEvent", &SendEvent::sendEvent)
        .Field("delay", &SendEvent::delay)
        .Field("everyFrame", &SendEvent::everyFrame);
}

void SendEvent::Reset() {
    eventTarget = EventTarget::Self();
    sendEvent = {};
    delay = 0.0f;
    everyFrame = false;
}

void SendEvent::OnEnter() {
    delayed_ = {};
    const float seconds = Get(delay);
    if (seconds < kNoDelay) {
        Action::SendEvent(eventTarget, sendEvent);
        if (!everyFrame) Finish();
        return;
    }
    delayed_ = SendEventDelayed(eventTarget, sendEvent, seconds);
}

// A pending delay takes precedence over `everyFrame`: the event goes once and the action finishes.
void SendEvent::OnUpdate() {
    if (delayed_) {
        if (delayed_.WasSent()) Finish();
        return;
    }
    if (everyFrame) Action::SendEvent(eventTarget, sendEvent);
}

void RandomEvent::Describe(assets::TypeBuilder<RandomEvent>& t) {
    t.Field("delay", &RandomEvent::delay).Field("noRepeat", &RandomEvent::noRepeat);
}

void RandomEvent::Reset() {
    delay = 0.0f;
    noRepeat = false;
}

void RandomEvent::OnEnter() {
    delayed_ = {};
    const State* s = state();
    if (!s || s->transitions().empty()) return;
    const int count = static_cast<int>(s->transitions().size());
    int pick = engine::Random::Range(0, count);
    // Redraws until the index differs; `count > 1` guarantees another exists, so the loop can end.
    // On the first run `last_` is -1 and matches no index.
    if (Get(noRepeat) && count > 1)
        while (pick == last_) pick = engine::Random::Range(0, count);
    last_ = pick;
    const EventId event = s->transitions()[pick].event;
    const float seconds = Get(delay);
    if (seconds < kNoDelay) {
        Finish();
        Action::SendEvent(event);
        return;
    }
    delayed_ = SendEventDelayed(event, seconds);
}

void RandomEvent::OnUpdate() {
    if (delayed_.WasSent()) Finish();
}

void SendRandomEvent::Describe(assets::TypeBuilder<SendRandomEvent>& t) {
    t.Field("events", &SendRandomEvent::events)
        .Field("weights", &SendRandomEvent::weights)
        .Field("noRepeat", &SendRandomEvent::noRepeat)
        .Field("delay", &SendRandomEvent::delay);
}

void SendRandomEvent::Reset() {
    events.clear();
    weights.clear();
    noRepeat = false;
    delay = 0.0f;
}

void SendRandomEvent::OnEnter() {
    delayed_ = {};
    if (events.empty()) return Finish();
    // Weights pair with events by position: three events with the single weight 0.5 give 0.5, 1,
    // 1, and surplus weights are ignored.
    std::vector<float> w(events.size(), 1.0f);
    for (std::size_t i = 0; i < w.size() && i < weights.size(); ++i) w[i] = Get(weights[i]);
    const int pick = PickWeighted(w, Get(noRepeat) && events.size() > 1 ? last_ : -1);
    // No event has a positive weight, so the action ends without sending and `last_` stays as it
    // was.
    if (pick < 0) return Finish();
    last_ = pick;
    const float seconds = Get(delay);
    if (seconds < kNoDelay) {
        Finish();
        Action::SendEvent(events[pick]);
        return;
    }
    delayed_ = SendEventDelayed(events[pick], seconds);
}

void SendRandomEvent::OnUpdate() {
    if (delayed_.WasSent()) Finish();
}

void FinishFSM::Describe(assets::TypeBuilder<FinishFSM>&) {}

void FinishFSM::OnEnter() {
    if (Machine* m = machine()) m->Stop();
}

}  // namespace engine::fsm::actions
