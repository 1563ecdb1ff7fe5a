#pragma once
// Vor_RoomManager: the rooms that scenario scripts have flared, those flared as current this
// round, and the current room, saved and restored as SavedRoom records. Rooms are content records
// (they live as long as the database). Static operations do nothing, or give the value noted,
// without a published Vor_RoomManager. Main thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/Tools/Manager.h"
#include "session/Models/RoomModel.h"
#include "session/Vor/Tiles/SavedRoom.h"

class Vor_RoomManager : public Manager<RoomModel> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_RoomManager>&) {}

    using SavedRooms = std::vector<std::shared_ptr<Qor::Vor::SavedRoom>>;

    /// Flares `room`; with `isCurrentRoom` it also becomes the current room and joins this round's list.
    static void AddRoom(RoomModel* room, bool isCurrentRoom);
    /// Takes `room` off this round's list, and off the flared set unless `currentOnly`. The
    /// current room stays.
    static void ClearRoom(RoomModel* room, bool currentOnly);
    /// Empties this round's list, and the flared set unless `currentOnly`. The current room stays.
    static void ClearRooms(bool currentOnly);
    /// This round's rooms with `thisRoundOnly`, else the flared ones (0).
    static int GetRoomCount(bool thisRoundOnly);
    /// The room most recently flared as current (null).
    static RoomModel* GetCurrentRoom();
    /// Uniformly random, null when there is none.
    static RoomModel* GetRandomCurrentRoom(bool thisRoundOnly);
    /// A new list (nullopt).
    static std::optional<std::vector<RoomModel*>> GetAllRoomsCopy(bool thisRoundOnly);
    /// `room` is among this round's (with `thisRoundOnly`) or the flared rooms; false for null.
    static bool CheckCurrentRoom(const RoomModel* room, bool thisRoundOnly);
    /// Some room's name key contains `roomName` upper-cased (case-sensitive; false for an empty name).
    static bool CheckCurrentRoom(std::string_view roomName, bool thisRoundOnly);
    /// One record per flared room (in flare order, Current for this round's), and the current
    /// room's record in `currentRoom` (null when there is none). Nullopt and null without a manager.
    static std::optional<SavedRooms> Save(std::shared_ptr<Qor::Vor::SavedRoom>& currentRoom);
    /// Flares the saved rooms again, on top of what the manager holds; records whose room is not
    /// in the database are dropped. A current-room record replaces the current room.
    static void Load(const SavedRooms& savedRoomData, const std::shared_ptr<Qor::Vor::SavedRoom>& currentRoom);

protected:
    void Initialize() override;
    void Shutdown() override;

private:
    static Vor_RoomManager* Published();
    const std::vector<RoomModel*>& Rooms(bool thisRoundOnly) const {
        return thisRoundOnly ? _currentRooms : _setAllFlaredRooms;
    }

    RoomModel* CurrentRoom = nullptr;
    /// Every flared room, each once, in flare order.
    std::vector<RoomModel*> _setAllFlaredRooms;
    /// This round's current rooms, each once.
    std::vector<RoomModel*> _currentRooms;
};
