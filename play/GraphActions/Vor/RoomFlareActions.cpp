/*
 * Asks about and changes room marks through static calls of Vor_RoomManager, so the actions keep
 * no marks of their own. Each does its work on entry and finishes there, even when its room is
 * missing.
 */
#include "play/GraphActions/Vor/RoomFlareActions.h"

#include "framework/Tools/DebugBehaviour.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"

void GetRoomFlare::OnEnter() {
    if (RoomModel* room = Room.get())
        SendEvent(Vor_RoomManager::CheckCurrentRoom(room, CurrentRound) ? trueEvent : falseEvent);
    else DebugBehaviour::LogWarning("Room is null!");
    Finish();
}

void SetRoomFlare::OnEnter() {
    // With a room but an unset Value nothing changes, and no warning is logged.
    RoomModel* room = Room.get();
    if (!room) {
        DebugBehaviour::LogWarning("Tile is null!");
    } else if (IsSet(Value)) {
        // An unset SetCurrentFlareAlso reads as false.
        const bool current = Get(SetCurrentFlareAlso);
        if (Get(Value)) Vor_RoomManager::AddRoom(room, current);
        else Vor_RoomManager::ClearRoom(room, current);
    }
    Finish();
}

void ResetRoomFlares::OnEnter() {
    Vor_RoomManager::ClearRooms(CurrentTurnOnly);
    Finish();
}
