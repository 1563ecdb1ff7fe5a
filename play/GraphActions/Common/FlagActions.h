#pragma once
// Sending a named event, and keeping, testing and waiting on bool flags.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"

/// Sends the event named `EventName` to `Target`.
class ExecuteEvent : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<ExecuteEvent>& t) {
        t.Field("Target", &ExecuteEvent::Target).Field("EventName", &ExecuteEvent::EventName);
    }
    void OnEnter() override;

    engine::fsm::EventTarget Target;
    engine::fsm::StringParam EventName;
};

/// Sends `isTrue` or `isFalse` by the flag.
class GetFlag : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<GetFlag>& t) {
        t.Field("boolVariable", &GetFlag::boolVariable).Field("isTrue", &GetFlag::isTrue).Field("isFalse", &GetFlag::isFalse);
    }
    void OnEnter() override;

    engine::fsm::BoolParam boolVariable;
    engine::fsm::EventId isTrue;
    engine::fsm::EventId isFalse;
};

class SetFlag : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SetFlag>& t) {
        t.Field("boolVariable", &SetFlag::boolVariable).Field("boolValue", &SetFlag::boolValue);
    }
    void Reset() override { boolValue = true; }
    void OnEnter() override;

    engine::fsm::BoolParam boolVariable;
    engine::fsm::BoolParam boolValue = true;
};

/// Waits until the flag equals `Value`, then sends `EventToFire`; an unbound flag finishes at once.
class WaitForFlag : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<WaitForFlag>& t) {
        t.Field("boolVariable", &WaitForFlag::boolVariable).Field("Value", &WaitForFlag::Value).Field("EventToFire", &WaitForFlag::EventToFire);
    }
    void Reset() override { Value = true; }
    void OnEnter() override;
    void OnUpdate() override { Test(); }

    engine::fsm::BoolParam boolVariable;
    bool Value = true;
    engine::fsm::EventId EventToFire;

private:
    void Test();
};
