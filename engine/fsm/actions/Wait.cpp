/*
 * Measures a wait by summing frame deltas or by subtracting a start stamp from the real-time
 * clock; `time` is read again on each update, so changing it moves the end.
 */
#include "engine/fsm/actions/Wait.h"

#include "engine/core/Time.h"
#include "engine/fsm/Authoring.h"

namespace engine::fsm::actions {

void Wait::Describe(assets::TypeBuilder<Wait>& t) {
    t.Field("time", &Wait::time).Field("finishEvent", &Wait::finishEvent).Field("realTime", &Wait::realTime);
}

void Wait::Reset() {
    time = 1.0f;
    finishEvent = {};
    realTime = false;
}

void Wait::OnEnter() {
    if (Get(time) <= 0.0f) {
        Finish();
        SendEvent(finishEvent);
        return;
    }
    start_ = engine::Time::realtimeSinceStartup();
    elapsed_ = 0.0;
}

void Wait::OnUpdate() {
    if (realTime) elapsed_ = engine::Time::realtimeSinceStartup() - start_;
    else elapsed_ += engine::Time::deltaTime();
    // Summed steps can land just short; the slack lets 0.9999995 pass for 1.
    if (elapsed_ + 1e-6 < Get(time)) return;
    Finish();
    SendEvent(finishEvent);
}

}  // namespace engine::fsm::actions
