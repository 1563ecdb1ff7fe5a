#pragma once
// Wait: holds its state for `time` seconds of game time (or real time), then finishes and sends
// `finishEvent` when one is set.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"

namespace engine::fsm::actions {

class Wait : public Action {
public:
    static void Describe(assets::TypeBuilder<Wait>& t);
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

    FloatParam time;
    EventId finishEvent;
    bool realTime = false;

private:
    double start_ = 0.0;
    double elapsed_ = 0.0;
};

}  // namespace engine::fsm::actions
