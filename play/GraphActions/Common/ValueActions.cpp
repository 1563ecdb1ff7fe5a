/*
 * Both actions do their work in OnEnter and finish there; StoreKey logs a missing key or result
 * variable and stores nothing.
 */
#include "play/GraphActions/Common/ValueActions.h"

#include "framework/Tools/DebugBehaviour.h"

void StoreKey::OnEnter() {
    if (!Key.Key) DebugBehaviour::LogError("Key is required");
    else if (!IsSet(StoreResult)) DebugBehaviour::LogError("Result variable is required");
    else Set(StoreResult, *Key.Key);
    Finish();
}

void TestInt::OnEnter() {
    Finish();
    SendEvent(Compared().value_or(true) ? TrueEvent : FalseEvent);
}
