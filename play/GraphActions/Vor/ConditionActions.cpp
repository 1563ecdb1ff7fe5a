/*
 * Reads integers or a game quantity, then either sends an event chosen by the result or writes a
 * counter back. Every action here completes within OnEnter and keeps nothing between entries. The
 * tests call Finish before SendEvent, while the counter actions write first and then finish.
 */
#include "play/GraphActions/Vor/ConditionActions.h"

namespace {

// The amount of IncrementCounter and SetCounter: only a variable's value is negated.
int SignedValue(const engine::fsm::Action& action, const engine::fsm::IntParam& value, bool isNegative) {
    const int v = action.Get(value);
    // With IsNegative, a variable holding 3 gives -3, but a constant 3 stays 3.
    return isNegative && value.IsVariable() ? -v : v;
}

}  // namespace

void CheckCondition::Describe(engine::assets::TypeBuilder<CheckCondition>& t) {
    t.Field("target", &CheckCondition::target)
        .Field("trueEvent", &CheckCondition::trueEvent)
        .Field("falseEvent", &CheckCondition::falseEvent)
        .Field("variable", &CheckCondition::variable)
        .Field("conditionOperator", &CheckCondition::conditionOperator);
}

void CheckCondition::OnEnter() {
    const ConditionFactory::Condition condition = ConditionFactory::GetCondition(target, conditionOperator);
    // An empty condition counts as not holding, so the false event is sent.
    const bool holds = condition && condition(Get(variable));
    Finish();
    if (holds) SendEvent(trueEvent ? trueEvent : engine::fsm::EventId::Get("TRUE"));
    else SendEvent(falseEvent ? falseEvent : engine::fsm::EventId::Get("FALSE"));
}

void CheckConditionNew::OnEnter() {
    Finish();
    SendEvent(Compared().value_or(false) ? TrueEvent : FalseEvent);
}

void CheckCounter::Describe(engine::assets::TypeBuilder<CheckCounter>& t) {
    t.Field("variable", &CheckCounter::variable).Field("values", &CheckCounter::values);
}

void CheckCounter::OnEnter() {
    Finish();
    // With no counter or no bands the action finishes without sending an event.
    if (!IsSet(variable) || values.empty()) return;
    const int counter = Get(variable);
    // The first match wins, so bands belong in ascending order: with inputs 2, 5 and 9 a counter
    // of 4 takes the band of 5. Bands with an unset input are skipped.
    for (const CounterResult& band : values)
        if (IsSet(band.input) && Get(band.input) >= counter) return SendEvent(band.outEvent);
    // A counter above every threshold, such as 12 here, falls to the last band, even if that
    // band's input is unset.
    SendEvent(values.back().outEvent);
}

void IncrementCounter::Describe(engine::assets::TypeBuilder<IncrementCounter>& t) {
    t.Field("variable", &IncrementCounter::variable)
        .Field("value", &IncrementCounter::value)
        .Field("IsNegative", &IncrementCounter::IsNegative);
}

void IncrementCounter::OnEnter() {
    Set(variable, Get(variable) + SignedValue(*this, value, IsNegative));
    Finish();
}

void SetCounter::Describe(engine::assets::TypeBuilder<SetCounter>& t) {
    t.Field("variable", &SetCounter::variable).Field("value", &SetCounter::value).Field("IsNegative", &SetCounter::IsNegative);
}

void SetCounter::OnEnter() {
    Set(variable, SignedValue(*this, value, IsNegative));
    Finish();
}
