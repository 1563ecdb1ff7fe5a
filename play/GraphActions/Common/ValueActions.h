#pragma once
// Storing a text key, and comparing two integers.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/GraphActions/Common/IntComparison.h"
#include "session/Models/LocalizationPacket.h"

/// `StoreResult` = `Key`'s text key.
class StoreKey : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<StoreKey>& t) {
        t.Field("Key", &StoreKey::Key).Field("StoreResult", &StoreKey::StoreResult);
    }
    void OnEnter() override;

    LocalizationPacket Key;
    engine::fsm::StringParam StoreResult;
};

/// Compares two integers; an unset side gives `TrueEvent` (unlike CheckConditionNew).
class TestInt : public IntComparison {
public:
    static void Describe(engine::assets::TypeBuilder<TestInt>& t) {
        t.Base<IntComparison>().Field("TrueEvent", &TestInt::TrueEvent).Field("FalseEvent", &TestInt::FalseEvent);
    }
    void OnEnter() override;

    engine::fsm::EventId TrueEvent;
    engine::fsm::EventId FalseEvent;
};
