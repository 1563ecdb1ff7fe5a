/*
 * Lets a script query one room, set or clear one room, or clear the rooms in bulk. Describe ties
 * the authored field names to the members, and OnEnter then does the whole job at once. The marks
 * live in Vor_RoomManager, so the order in which a script enters these actions decides what a
 * later query answers.
 */
#pragma once
// Script actions on the room flares: the rooms marked this round and over the whole game.

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "session/Models/ContentRef.h"
#include "session/Models/RoomModel.h"

class GetRoomFlare : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<GetRoomFlare>& t) {
        t.Field("Room", &GetRoomFlare::Room)
            .Field("CurrentRound", &GetRoomFlare::CurrentRound)
            .Field("trueEvent", &GetRoomFlare::trueEvent)
            .Field("falseEvent", &GetRoomFlare::falseEvent);
    }
    ContentRef<RoomModel> Room;
    /// Only this round's flares.
    bool CurrentRound = false;
    // With a null room neither this event nor falseEvent is sent; the action just finishes.
    engine::fsm::EventId trueEvent;
    engine::fsm::EventId falseEvent;

    void OnEnter() override;
};

class SetRoomFlare : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SetRoomFlare>& t) {
        t.Field("Room", &SetRoomFlare::Room)
            .Field("SetCurrentFlareAlso", &SetRoomFlare::SetCurrentFlareAlso)
            .Field("Value", &SetRoomFlare::Value);
    }
    ContentRef<RoomModel> Room;
    engine::fsm::BoolParam SetCurrentFlareAlso = true;
    // True marks the room, false clears it, and unset leaves it alone.
    engine::fsm::BoolParam Value = true;

    // Keep these equal to the member initialisers, or a reset action would differ from a new one.
    void Reset() override {
        SetCurrentFlareAlso = true;
        Value = true;
    }
    void OnEnter() override;
};

class ResetRoomFlares : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<ResetRoomFlares>& t) {
        t.Field("CurrentTurnOnly", &ResetRoomFlares::CurrentTurnOnly);
    }
    bool CurrentTurnOnly = true;

    void OnEnter() override;
};
