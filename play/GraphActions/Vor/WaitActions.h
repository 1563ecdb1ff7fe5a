#pragma once
// Waits that hold their state until a game value or a counter meets a condition. The waits on a
// session counter listen to its change event only while their state is active.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/GraphActions/Common/ConditionFactory.h"
#include "play/GraphActions/Common/IntComparison.h"
#include "play/GraphActions/Vor/CounterSubscription.h"

/// Waits until the game quantity `target` compares to `value`; tested on entry and at each change
/// of its counter (the player count and the activating monsters have none: tested on entry only).
class WaitFor : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<WaitFor>& t);
    void OnEnter() override;
    void OnExit() override { _changes.Drop(); }

    ConditionTarget target = ConditionTarget::Round;
    ConditionOperator conditionOperator = ConditionOperator::GreaterThan;
    engine::fsm::IntParam value;
    engine::fsm::EventId continueEvent;

private:
    void Test();

    ConditionFactory::Condition _condition;
    CounterSubscription _changes;
};

/// Waits, testing every frame, until `LeftSide` compares to `RightSide`; an unset side continues at once.
class WaitForNew : public IntComparison {
public:
    static void Describe(engine::assets::TypeBuilder<WaitForNew>& t) {
        t.Base<IntComparison>().Field("ContinueEvent", &WaitForNew::ContinueEvent);
    }
    void OnEnter() override { Test(); }
    void OnUpdate() override { Test(); }

    engine::fsm::EventId ContinueEvent;

private:
    void Test();
};

/// Waits until `variable` compares to `value`, testing each frame on which the variable changed
/// (it counts as -1 before the first frame).
class WaitForCounter : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<WaitForCounter>& t);
    void OnEnter() override;
    void OnUpdate() override;

    engine::fsm::IntParam variable;
    ConditionOperator conditionOperator = ConditionOperator::GreaterThan;
    engine::fsm::IntParam value;
    engine::fsm::EventId continueEvent;

private:
    ConditionFactory::Operator _operator = nullptr;
    int _previousValue = -1;
};

/// Waits `Delay` round changes, counting the bound variable down; 0 or less, or unset, continues at once.
class WaitForRoundDelay : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<WaitForRoundDelay>& t);
    void OnEnter() override;
    void OnExit() override { _rounds.Drop(); }

    engine::fsm::IntParam Delay;
    engine::fsm::EventId continueEvent;

private:
    void OnRoundChanged();
    void Continue();

    CounterSubscription _rounds;
};
