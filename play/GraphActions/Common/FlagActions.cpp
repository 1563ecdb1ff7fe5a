/*
 * Acts on entry in each action; WaitForFlag also tests again on every update.
 */
#include "play/GraphActions/Common/FlagActions.h"

void ExecuteEvent::OnEnter() {
    const std::string name = Get(EventName);
    if (IsSet(EventName) && !name.empty()) SendEvent(Target, engine::fsm::EventId::Get(name));
    Finish();
}

void GetFlag::OnEnter() {
    // Finishing comes first because the event may move the machine out of this state.
    Finish();
    SendEvent(Get(boolVariable) ? isTrue : isFalse);
}

void SetFlag::OnEnter() {
    Set(boolVariable, Get(boolValue));
    Finish();
}

void WaitForFlag::OnEnter() {
    if (!IsBound(boolVariable)) return Finish();
    Test();
}

void WaitForFlag::Test() {
    if (Get(boolVariable) != Value) return;
    Finish();
    SendEvent(EventToFire);
}
