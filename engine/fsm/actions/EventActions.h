#pragma once
// Standard actions that send events or end the machine.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"

namespace engine::fsm::actions {

/// Sends `sendEvent` to `eventTarget`, at once or after `delay` seconds (then finishes once it was
/// sent); with `everyFrame` (and no delay) sends it again every frame.
class SendEvent : public Action {
public:
    static void Describe(assets::TypeBuilder<SendEvent>& t);
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

    EventTarget eventTarget;
    EventId sendEvent;
    FloatParam delay;
    bool everyFrame = false;

private:
    DelayedEvent delayed_;
};

/// Sends one of the state's transition events at random (at once or after `delay`); with
/// `noRepeat`, not the one it sent last time (when the state has more than one).
class RandomEvent : public Action {
public:
    static void Describe(assets::TypeBuilder<RandomEvent>& t);
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

    FloatParam delay;
    BoolParam noRepeat;

private:
    DelayedEvent delayed_;
    int last_ = -1;
};

/// Sends one of `events` at random, each as likely as its weight (a missing weight counts as 1);
/// with `noRepeat`, not the one it sent last time while another has weight.
class SendRandomEvent : public Action {
public:
    static void Describe(assets::TypeBuilder<SendRandomEvent>& t);
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

    std::vector<EventId> events;
    std::vector<FloatParam> weights;
    BoolParam noRepeat;
    FloatParam delay;

private:
    DelayedEvent delayed_;
    int last_ = -1;
};

/// Stops its machine: the machine counts as finished.
class FinishFSM : public Action {
public:
    static void Describe(assets::TypeBuilder<FinishFSM>& t);
    void OnEnter() override;
};

}  // namespace engine::fsm::actions
