/*
 * Actions that read parameters, then store a result, send an event or both. The setting and
 * comparing actions share one pattern: `OnEnter` does the work once and finishes unless
 * `everyFrame` is set, in which case `OnUpdate` repeats it with the parameters read afresh.
 * `RandomInt` always finishes on entry and remembers its last draw for the next one. The
 * `Describe` functions bind file field names to members, so those strings must match the data
 * files.
 */
#include "engine/fsm/actions/VariableActions.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/fsm/Authoring.h"

namespace engine::fsm::actions {

namespace {
// Supplies the file field names for each kind of `SetValue`. The primary template has no
// definition, so describing a kind without a specialization fails to compile.
template <class T>
struct SetValueNames;
template <> struct SetValueNames<bool> { static constexpr const char* var = "boolVariable"; static constexpr const char* value = "boolValue"; };
template <> struct SetValueNames<int> { static constexpr const char* var = "intVariable"; static constexpr const char* value = "intValue"; };
template <> struct SetValueNames<float> { static constexpr const char* var = "floatVariable"; static constexpr const char* value = "floatValue"; };
template <> struct SetValueNames<std::string> { static constexpr const char* var = "stringVariable"; static constexpr const char* value = "stringValue"; };
}  // namespace

template <class T>
void SetValue<T>::Describe(assets::TypeBuilder<SetValue>& t) {
    t.Field(SetValueNames<T>::var, &SetValue::variable)
        .Field(SetValueNames<T>::value, &SetValue::value)
        .Field("everyFrame", &SetValue::everyFrame);
}
// `Describe` is defined only in this source file, so each kind used elsewhere must be instantiated
// here to link. A new kind needs a line here and a `SetValueNames` specialization.
template class SetValue<bool>;
template class SetValue<int>;
template class SetValue<float>;
template class SetValue<std::string>;

// --- IntCompare ---

void IntCompare::Describe(assets::TypeBuilder<IntCompare>& t) {
    t.Field("integer1", &IntCompare::integer1)
        .Field("integer2", &IntCompare::integer2)
        .Field("equal", &IntCompare::equal)
        .Field("lessThan", &IntCompare::lessThan)
        .Field("greaterThan", &IntCompare::greaterThan)
        .Field("everyFrame", &IntCompare::everyFrame);
}

void IntCompare::Reset() {
    integer1 = 0;
    integer2 = 0;
    equal = lessThan = greaterThan = {};
    everyFrame = false;
}

void IntCompare::OnEnter() {
    Compare();
    if (!everyFrame) Finish();
}

// Exactly one of the three events is chosen: 3 against 5 sends `lessThan`, 5 against 5 sends
// `equal`.
void IntCompare::Compare() {
    const int a = Get(integer1), b = Get(integer2);
    SendEvent(a == b ? equal : a < b ? lessThan : greaterThan);
}

// --- FloatCompare ---

void FloatCompare::Describe(assets::TypeBuilder<FloatCompare>& t) {
    t.Field("float1", &FloatCompare::float1)
        .Field("float2", &FloatCompare::float2)
        .Field("tolerance", &FloatCompare::tolerance)
        .Field("equal", &FloatCompare::equal)
        .Field("lessThan", &FloatCompare::lessThan)
        .Field("greaterThan", &FloatCompare::greaterThan)
        .Field("everyFrame", &FloatCompare::everyFrame);
}

void FloatCompare::Reset() {
    float1 = 0.0f;
    float2 = 0.0f;
    tolerance = 0.0f;
    equal = lessThan = greaterThan = {};
    everyFrame = false;
}

void FloatCompare::OnEnter() {
    Compare();
    if (!everyFrame) Finish();
}

// The tolerance is inclusive and tested before the order. Comparing 1.0 with 1.5 sends `equal` at
// tolerance 0.5 but `lessThan` at 0.25. A tolerance of 0 demands exact equality, and a negative
// one can never give `equal`.
void FloatCompare::Compare() {
    const float a = Get(float1), b = Get(float2);
    if (std::fabs(a - b) <= Get(tolerance)) SendEvent(equal);
    else SendEvent(a < b ? lessThan : greaterThan);
}

// --- StringCompare ---

void StringCompare::Describe(assets::TypeBuilder<StringCompare>& t) {
    t.Field("stringVariable", &StringCompare::stringVariable)
        .Field("compareTo", &StringCompare::compareTo)
        .Field("equalEvent", &StringCompare::equalEvent)
        .Field("notEqualEvent", &StringCompare::notEqualEvent)
        .Field("storeResult", &StringCompare::storeResult)
        .Field("everyFrame", &StringCompare::everyFrame);
}

void StringCompare::Reset() {
    stringVariable = {};
    compareTo = std::string();
    equalEvent = notEqualEvent = {};
    storeResult = {};
    everyFrame = false;
}

void StringCompare::OnEnter() {
    Compare();
    if (!everyFrame) Finish();
}

void StringCompare::Compare() {
    const bool same = Get(stringVariable) == Get(compareTo);
    // The result is stored before the event goes out, so whatever the event sets off can already
    // read the new answer.
    Set(storeResult, same);
    SendEvent(same ? equalEvent : notEqualEvent);
}

// --- BoolAllTrue ---

void BoolAllTrue::Describe(assets::TypeBuilder<BoolAllTrue>& t) {
    t.Field("boolVariables", &BoolAllTrue::boolVariables)
        .Field("sendEvent", &BoolAllTrue::sendEvent)
        .Field("storeResult", &BoolAllTrue::storeResult)
        .Field("everyFrame", &BoolAllTrue::everyFrame);
}

void BoolAllTrue::Reset() {
    boolVariables.clear();
    sendEvent = {};
    storeResult = {};
    everyFrame = false;
}

void BoolAllTrue::OnEnter() {
    Test();
    if (!everyFrame) Finish();
}

void BoolAllTrue::Test() {
    // With an empty list `storeResult` keeps its old value and no event goes out; `OnEnter` still
    // finishes the action unless `everyFrame` is set.
    if (boolVariables.empty()) return;
    bool all = true;
    // Once one value is false, `&&` short-circuits and the remaining parameters are no longer
    // read.
    for (const BoolParam& b : boolVariables) all = all && Get(b);
    if (all) SendEvent(sendEvent);
    Set(storeResult, all);
}

// --- RandomInt ---

void RandomInt::Describe(assets::TypeBuilder<RandomInt>& t) {
    t.Field("min", &RandomInt::min)
        .Field("max", &RandomInt::max)
        .Field("storeResult", &RandomInt::storeResult)
        .Field("inclusiveMax", &RandomInt::inclusiveMax)
        .Field("noRepeat", &RandomInt::noRepeat);
}

void RandomInt::Reset() {
    min = 0;
    // With `inclusiveMax` off, these defaults draw from 0 to 99.
    max = 100;
    storeResult = {};
    inclusiveMax = false;
    noRepeat = false;
}

void RandomInt::OnEnter() {
    const int lo = Get(min);
    // `hi` is one past the largest value wanted: min 1 and max 3 draw 1 or 2, while `inclusiveMax`
    // makes `hi` 4 and lets 3 come up.
    const int hi = inclusiveMax ? Get(max) + 1 : Get(max);
    int value = engine::Random::Range(lo, hi);
    // Draw again only when the range holds another value, or this would never end.
    if (Get(noRepeat) && hasLast_ && hi - lo > 1)
        while (value == last_) value = engine::Random::Range(lo, hi);
    last_ = value;
    // The flag is needed because `last_` starts at 0, which may be a valid draw and must not be
    // barred the first time.
    hasLast_ = true;
    Set(storeResult, value);
    Finish();
}

}  // namespace engine::fsm::actions
