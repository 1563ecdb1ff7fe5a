/*
 * Carries the conditions of a mythos event as plain data: nothing in these classes tests them,
 * they are only filled through Describe and read by callers. Single values are public, while the
 * requirement lists and the logic template are private and reached through accessors. The lists
 * come back as const references into the event, so they stay valid no longer than the event
 * itself.
 */
#pragma once
// MythosEventTypeModel: a category of mythos events (compared by identity); MythosEventModel: one
// mythos event card with the requirements the mythos deck tests.

#include <string>
#include <vector>

#include "session/Models/ContentEnums.h"
#include "session/Models/ContentRef.h"
#include "session/Models/ItemModel.h"
#include "session/Models/ModelBase.h"
#include "session/Models/MonsterModel.h"

// Forward declarations are enough here because the lists name these types only through ContentRef;
// code that follows a reference must include the full header.
class ProductModel;
class RoomModel;

// Adds no data to ContentRecord; what it brings is a distinct C++ type, so a reference to a
// category cannot be mixed up with one to another kind of record.
class MythosEventTypeModel : public ContentRecord {
public:
    static void Describe(engine::assets::TypeBuilder<MythosEventTypeModel>& t) { ContentRecord::Describe(t); }
};

class MythosEventModel : public ModelBase {
public:
    static void Describe(engine::assets::TypeBuilder<MythosEventModel>& t);

    /// A plain label (not a text key): the name of the object that runs a drawn event, and log lines.
    std::string Name;
    ContentRef<MythosEventTypeModel> Type;
    int RequiredRound = 0;
    int ThreatCost = 0;
    int RequiredTotalThreat = 0;
    std::vector<ContentRef<ProductModel>> RequiredProducts;
    int MinimumRoomCount = 0;
    // Both trait fields are sets of bits, and None is the empty set, so an event that sets neither
    // names no trait.
    MonsterTraits RequiredAvailableMonsterTraitsInCollection = MonsterTraits::None;
    MonsterTraits ForbiddenAvailableMonsterTraitsInCollection = MonsterTraits::None;

    const std::vector<ContentRef<RoomModel>>& RequiredRooms() const { return _requiredRooms; }
    const std::vector<std::string>& RequiredRoomNames() const { return _requiredRoomNames; }
    const std::vector<std::string>& RequiredFlagNames() const { return _requiredFlagNames; }
    const std::vector<ContentRef<MonsterModel>>& RequiredMonsters() const { return _requiredMonsters; }
    const std::vector<ContentRef<ItemModel>>& RequiredItems() const { return _requiredItems; }
    MonsterModel* RequiredAvailableMonsterInCollection() const { return _requiredAvailableMonsterInCollection; }
    // The mutable overload lets a caller change the holder's state, such as unloading the
    // template; the const one serves code that only reads.
    RuntimeFsmTemplate& MythosEventLogic() { return _mythosEventLogic; }
    const RuntimeFsmTemplate& MythosEventLogic() const { return _mythosEventLogic; }

private:
    std::vector<ContentRef<RoomModel>> _requiredRooms;
    std::vector<std::string> _requiredRoomNames;
    std::vector<std::string> _requiredFlagNames;
    std::vector<ContentRef<MonsterModel>> _requiredMonsters;
    std::vector<ContentRef<ItemModel>> _requiredItems;
    ContentRef<MonsterModel> _requiredAvailableMonsterInCollection;
    RuntimeFsmTemplate _mythosEventLogic;
};
