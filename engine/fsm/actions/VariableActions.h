#pragma once
// Standard actions that set, compare and draw variables.

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"

namespace engine::fsm::actions {

/// Sets a variable to a value (every frame with `everyFrame`). One class per kind, with the
/// field names files use: SetBoolValue (boolVariable, boolValue), SetIntValue (intVariable,
/// intValue), SetFloatValue (floatVariable, floatValue), SetStringValue (stringVariable, stringValue).
template <class T>
class SetValue : public Action {
public:
    static void Describe(assets::TypeBuilder<SetValue>& t);
    void Reset() override {
        variable = {};
        value = T{};
        everyFrame = false;
    }
    void OnEnter() override {
        Set(variable, Get(value));
        if (!everyFrame) Finish();
    }
    void OnUpdate() override { Set(variable, Get(value)); }

    Param<T> variable;
    Param<T> value;
    bool everyFrame = false;
};
using SetBoolValue = SetValue<bool>;
using SetIntValue = SetValue<int>;
using SetFloatValue = SetValue<float>;
using SetStringValue = SetValue<std::string>;

/// Sends `equal`, `lessThan` or `greaterThan` as `integer1` compares to `integer2`.
class IntCompare : public Action {
public:
    static void Describe(assets::TypeBuilder<IntCompare>& t);
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { Compare(); }

    IntParam integer1;
    IntParam integer2;
    EventId equal, lessThan, greaterThan;
    bool everyFrame = false;

private:
    void Compare();
};

/// As IntCompare; values within `tolerance` of each other are equal.
class FloatCompare : public Action {
public:
    static void Describe(assets::TypeBuilder<FloatCompare>& t);
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { Compare(); }

    FloatParam float1;
    FloatParam float2;
    FloatParam tolerance;
    EventId equal, lessThan, greaterThan;
    bool everyFrame = false;

private:
    void Compare();
};

/// Sends `equalEvent` or `notEqualEvent` as `stringVariable` equals `compareTo`; stores the answer.
class StringCompare : public Action {
public:
    static void Describe(assets::TypeBuilder<StringCompare>& t);
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { Compare(); }

    StringParam stringVariable;
    StringParam compareTo;
    EventId equalEvent, notEqualEvent;
    BoolParam storeResult;
    bool everyFrame = false;

private:
    void Compare();
};

/// Whether all of `boolVariables` are true: stores it and, when they are, sends `sendEvent`.
/// An empty list tests nothing.
class BoolAllTrue : public Action {
public:
    static void Describe(assets::TypeBuilder<BoolAllTrue>& t);
    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { Test(); }

    std::vector<BoolParam> boolVariables;
    EventId sendEvent;
    BoolParam storeResult;
    bool everyFrame = false;

private:
    void Test();
};

/// Stores a random integer from `min` to `max` (`max` included with `inclusiveMax`), through the
/// global generator; with `noRepeat`, never the value it stored last time (when there is another).
class RandomInt : public Action {
public:
    static void Describe(assets::TypeBuilder<RandomInt>& t);
    void Reset() override;
    void OnEnter() override;

    IntParam min;
    IntParam max;
    IntParam storeResult;
    bool inclusiveMax = false;
    BoolParam noRepeat;

private:
    int last_ = 0;
    bool hasLast_ = false;
};

}  // namespace engine::fsm::actions
