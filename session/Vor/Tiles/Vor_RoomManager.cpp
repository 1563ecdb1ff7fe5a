/*
 * Tracks flared rooms in three pieces of state: the list of all flared rooms, the list for this
 * round, and the single current room. AddRoom feeds all three, and Load goes through it too, so a
 * restored room follows the same rules as a newly flared one. Save reduces rooms to their Ids,
 * which Load looks up in the database again. The current room stands apart from the lists, and
 * clearing them does not change it.
 */
#include "session/Vor/Tiles/Vor_RoomManager.h"

#include <algorithm>

#include "framework/Tools/QorTools.h"
#include "session/Models/TextRules.h"
#include "session/Models/VorDBManager.h"

namespace {

bool Contains(const std::vector<RoomModel*>& rooms, const RoomModel* room) {
    return std::find(rooms.begin(), rooms.end(), room) != rooms.end();
}

// A room added again keeps its first position, which is what preserves flare order.
void AddOnce(std::vector<RoomModel*>& rooms, RoomModel* room) {
    if (!Contains(rooms, room)) rooms.push_back(room);
}

/// The saved record's room: by name key (ignoring case) in records without an Id, else by Id.
RoomModel* FindRoom(const Qor::Vor::SavedRoom& record) {
    VorDatabase* db = VorDBManager::DB();
    if (!db) return nullptr;
    // A record with Id 12 is looked up by Id and its name ignored; one with Id 0 needs a RoomName,
    // and without one it finds nothing.
    if (record.Id <= 0) return record.RoomName ? db->GetRoomByName(*record.RoomName) : nullptr;
    return db->GetRoomById(record.Id);
}

}  // namespace

Vor_RoomManager* Vor_RoomManager::Published() { return dynamic_cast<Vor_RoomManager*>(s_instance.get()); }

void Vor_RoomManager::Initialize() {
    Manager<RoomModel>::Initialize();
    _setAllFlaredRooms.clear();
    _currentRooms.clear();
    // Only saves reallocations; the list may grow past 64.
    _currentRooms.reserve(64);
}

void Vor_RoomManager::Shutdown() {
    _setAllFlaredRooms.clear();
    Manager<RoomModel>::Shutdown();
}

void Vor_RoomManager::AddRoom(RoomModel* room, bool isCurrentRoom) {
    Vor_RoomManager* m = Published();
    if (!m || !room) return;
    AddOnce(m->_setAllFlaredRooms, room);
    if (!isCurrentRoom) return;
    // Set even when the room is already in this round's list, so flaring it again makes it current
    // without moving it there.
    m->CurrentRoom = room;
    AddOnce(m->_currentRooms, room);
}

void Vor_RoomManager::ClearRoom(RoomModel* room, bool currentOnly) {
    Vor_RoomManager* m = Published();
    if (!m) return;
    // Erasing a room that is not in the list, or null, changes nothing.
    std::erase(m->_currentRooms, room);
    if (!currentOnly) std::erase(m->_setAllFlaredRooms, room);
}

void Vor_RoomManager::ClearRooms(bool currentOnly) {
    Vor_RoomManager* m = Published();
    if (!m) return;
    m->_currentRooms.clear();
    if (!currentOnly) m->_setAllFlaredRooms.clear();
}

int Vor_RoomManager::GetRoomCount(bool thisRoundOnly) {
    Vor_RoomManager* m = Published();
    return m ? static_cast<int>(m->Rooms(thisRoundOnly).size()) : 0;
}

RoomModel* Vor_RoomManager::GetCurrentRoom() {
    Vor_RoomManager* m = Published();
    return m ? m->CurrentRoom : nullptr;
}

RoomModel* Vor_RoomManager::GetRandomCurrentRoom(bool thisRoundOnly) {
    Vor_RoomManager* m = Published();
    return m ? QorTools::GetRandomElement(&m->Rooms(thisRoundOnly)) : nullptr;
}

std::optional<std::vector<RoomModel*>> Vor_RoomManager::GetAllRoomsCopy(bool thisRoundOnly) {
    Vor_RoomManager* m = Published();
    if (!m) return std::nullopt;
    // Returned by value, so a caller can flare or clear rooms while walking the result.
    return m->Rooms(thisRoundOnly);
}

bool Vor_RoomManager::CheckCurrentRoom(const RoomModel* room, bool thisRoundOnly) {
    Vor_RoomManager* m = Published();
    return m && room && Contains(m->Rooms(thisRoundOnly), room);
}

bool Vor_RoomManager::CheckCurrentRoom(std::string_view roomName, bool thisRoundOnly) {
    Vor_RoomManager* m = Published();
    if (!m || roomName.empty()) return false;
    // Only the search text is upper-cased, and any part of the key may match: "hall" becomes
    // "HALL", which is found in "TOWN_HALL" but not in "Town_Hall".
    const std::string upper = TextRules::ToUpper(roomName);
    const auto& rooms = m->Rooms(thisRoundOnly);
    return std::any_of(rooms.begin(), rooms.end(), [&upper](const RoomModel* r) {
        return r && r->Name.Key && r->Name.Key->find(upper) != std::string::npos;
    });
}

std::optional<Vor_RoomManager::SavedRooms> Vor_RoomManager::Save(std::shared_ptr<Qor::Vor::SavedRoom>& currentRoom) {
    // Done before the manager is looked up, so that a record left over from the caller does not
    // survive an early return.
    currentRoom.reset();
    Vor_RoomManager* m = Published();
    if (!m) return std::nullopt;
    // Marked Current whether or not the room is still in this round's list.
    if (m->CurrentRoom) currentRoom = std::make_shared<Qor::Vor::SavedRoom>(Qor::Vor::SavedRoom{.Current = true, .Id = m->CurrentRoom->Id()});
    SavedRooms records;
    records.reserve(m->_setAllFlaredRooms.size());
    // The entries need no null test, because AddRoom turns null away.
    for (const RoomModel* room : m->_setAllFlaredRooms)
        records.push_back(std::make_shared<Qor::Vor::SavedRoom>(
            Qor::Vor::SavedRoom{.Current = Contains(m->_currentRooms, room), .Id = room->Id()}));
    return records;
}

void Vor_RoomManager::Load(const SavedRooms& savedRoomData, const std::shared_ptr<Qor::Vor::SavedRoom>& currentRoom) {
    Vor_RoomManager* m = Published();
    if (!m) return;
    for (const auto& record : savedRoomData)
        if (record)
            if (RoomModel* room = FindRoom(*record)) AddRoom(room, record->Current);
    // Must follow the loop, where each Current record makes its room the current one. With A and B
    // both Current and A saved as the current room, the loop ends on B and this line restores A.
    // Without a separate record the loop's last one stays; a record whose room is not found leaves
    // null.
    if (currentRoom) m->CurrentRoom = FindRoom(*currentRoom);
}
