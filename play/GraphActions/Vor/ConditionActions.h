#pragma once
// Tests on game values and counters that send one of their events, and counter arithmetic.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/GraphActions/Common/ConditionFactory.h"
#include "play/GraphActions/Common/IntComparison.h"

/// Tests the game quantity `target` against `variable`; an unset event becomes "TRUE" or "FALSE".
class CheckCondition : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<CheckCondition>& t);
    void OnEnter() override;

    ConditionTarget target = ConditionTarget::Round;
    engine::fsm::EventId trueEvent;
    engine::fsm::EventId falseEvent;
    engine::fsm::IntParam variable;
    ConditionOperator conditionOperator = ConditionOperator::GreaterThan;
};

/// Compares two integers; an unset side gives `FalseEvent`.
class CheckConditionNew : public IntComparison {
public:
    static void Describe(engine::assets::TypeBuilder<CheckConditionNew>& t) {
        t.Base<IntComparison>().Field("TrueEvent", &CheckConditionNew::TrueEvent).Field("FalseEvent", &CheckConditionNew::FalseEvent);
    }
    void OnEnter() override;

    engine::fsm::EventId TrueEvent;
    engine::fsm::EventId FalseEvent;
};

/// One band of CheckCounter: counters up to `input` send `outEvent`.
struct CounterResult {
    static void Describe(engine::assets::TypeBuilder<CounterResult>& t) {
        t.Field("input", &CounterResult::input).Field("outEvent", &CounterResult::outEvent);
    }
    engine::fsm::IntParam input;
    engine::fsm::EventId outEvent;
};

/// Sends the event of the first band whose threshold is at least the counter, else the last one's.
class CheckCounter : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<CheckCounter>& t);
    void OnEnter() override;

    engine::fsm::IntParam variable;
    std::vector<CounterResult> values;
};

/// `variable` += `value` (negated when `IsNegative` and `value` is a variable; a constant is used as entered).
class IncrementCounter : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<IncrementCounter>& t);
    void OnEnter() override;

    engine::fsm::IntParam variable;
    engine::fsm::IntParam value;
    bool IsNegative = false;
};

/// `variable` = `value`, signed as for IncrementCounter.
class SetCounter : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SetCounter>& t);
    void OnEnter() override;

    engine::fsm::IntParam variable;
    engine::fsm::IntParam value;
    bool IsNegative = false;
};
