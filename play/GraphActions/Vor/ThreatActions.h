#pragma once
// Changing the game's threat from a script.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"

/// Unspent and total threat rise by `value`.
class IncreaseThreat : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<IncreaseThreat>& t) { t.Field("value", &IncreaseThreat::value); }
    void OnEnter() override;

    engine::fsm::IntParam value;
};

/// Unspent threat falls by `value`, below 0 when it must.
class SpendThreat : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SpendThreat>& t) { t.Field("value", &SpendThreat::value); }
    void OnEnter() override;

    engine::fsm::IntParam value;
};

/// Gives back the cost of the drawn mythos event this machine runs (unspent threat only).
class RefundThreat : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<RefundThreat>&) {}
    void OnEnter() override;
};
