/*
 * Holds a state until a number meets a condition. WaitFor and WaitForRoundDelay are called back
 * when a counter changes, while WaitForNew and WaitForCounter test on each update. The listening
 * waits drop their subscription when the condition is met, and on exit too, in case the state is
 * left early.
 */
#include "play/GraphActions/Vor/WaitActions.h"

void WaitFor::Describe(engine::assets::TypeBuilder<WaitFor>& t) {
    t.Field("target", &WaitFor::target)
        .Field("conditionOperator", &WaitFor::conditionOperator)
        .Field("value", &WaitFor::value)
        .Field("continueEvent", &WaitFor::continueEvent);
}

void WaitFor::OnEnter() {
    // Listening starts before the first test, so that a test which passes at once also drops the
    // subscription; the other way round it would outlast the finished wait.
    _changes.Listen(target, [this] { Test(); });
    _condition = ConditionFactory::GetCondition(target, conditionOperator);
    Test();
}

void WaitFor::Test() {
    if (!active() || finished() || !IsSet(value) || !_condition || !_condition(Get(value))) return;
    // A counter changes outside the machine's passes: the event goes first, so that it, and not
    // the state's completion, leaves the state.
    SendEvent(continueEvent);
    _changes.Drop();
    Finish();
}

void WaitForNew::Test() {
    // Compared gives no value when a side is unset, and value_or turns that into a pass.
    if (!Compared().value_or(true)) return;
    Finish();
    SendEvent(ContinueEvent);
}

void WaitForCounter::Describe(engine::assets::TypeBuilder<WaitForCounter>& t) {
    t.Field("variable", &WaitForCounter::variable)
        .Field("conditionOperator", &WaitForCounter::conditionOperator)
        .Field("value", &WaitForCounter::value)
        .Field("continueEvent", &WaitForCounter::continueEvent);
}

void WaitForCounter::OnEnter() {
    _operator = ConditionFactory::GetOperator(conditionOperator);
    _previousValue = -1;
}

void WaitForCounter::OnUpdate() {
    const int current = Get(variable);
    if (current == _previousValue) return;
    // Stored before the test, so a value that fails is not compared again until the variable
    // changes. A change of `value` alone brings no new test.
    _previousValue = current;
    if (!_operator || !_operator(current, Get(value))) return;
    Finish();
    SendEvent(continueEvent);
}

void WaitForRoundDelay::Describe(engine::assets::TypeBuilder<WaitForRoundDelay>& t) {
    t.Field("Delay", &WaitForRoundDelay::Delay).Field("continueEvent", &WaitForRoundDelay::continueEvent);
}

void WaitForRoundDelay::OnEnter() {
    if (IsSet(Delay) && Get(Delay) > 0) {
        _rounds.Listen(ConditionTarget::Round, [this] { OnRoundChanged(); });
        return;
    }
    Continue();
}

void WaitForRoundDelay::OnRoundChanged() {
    if (!active()) return;
    // With Delay 2, the first change stores 1 and waits on; the second stores 0 and continues. The
    // variable then stays at 0, so entering again continues at once unless it is set anew.
    const int left = Get(Delay) - 1;
    Set(Delay, left);
    if (left > 0) return;
    _rounds.Drop();
    Continue();
}

// With an event set the action is not finished here; the event has to leave the state.
void WaitForRoundDelay::Continue() {
    if (continueEvent) SendEvent(continueEvent);
    else Finish();
}
