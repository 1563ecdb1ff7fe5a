/*
 * Ties each data member of a mythos event to a field name in the content data, with the base
 * record's fields bound first. The two includes supply the full ProductModel and RoomModel types,
 * which the class header only forward-declares, at the point where the reference lists are bound.
 */
#include "session/Models/MythosEventModel.h"

#include "session/Models/ProductModel.h"
#include "session/Models/RoomModel.h"

void MythosEventModel::Describe(engine::assets::TypeBuilder<MythosEventModel>& t) {
    ModelBase::Describe(t);
    // The strings are the keys of the data and need not follow the C++ names; change one and data
    // written under the old key no longer reaches its member.
    t.Field("Name", &MythosEventModel::Name)
        .Field("Type", &MythosEventModel::Type)
        .Field("RequiredRound", &MythosEventModel::RequiredRound)
        .Field("ThreatCost", &MythosEventModel::ThreatCost)
        .Field("RequiredTotalThreat", &MythosEventModel::RequiredTotalThreat)
        .Field("RequiredProducts", &MythosEventModel::RequiredProducts)
        .Field("MinimumRoomCount", &MythosEventModel::MinimumRoomCount)
        .Field("_requiredRooms", &MythosEventModel::_requiredRooms)
        .Field("_requiredRoomNames", &MythosEventModel::_requiredRoomNames)
        .Field("_requiredFlagNames", &MythosEventModel::_requiredFlagNames)
        .Field("_requiredMonsters", &MythosEventModel::_requiredMonsters)
        .Field("_requiredItems", &MythosEventModel::_requiredItems)
        .Field("_requiredAvailableMonsterInCollection", &MythosEventModel::_requiredAvailableMonsterInCollection)
        .Field("RequiredAvailableMonsterTraitsInCollection",
               &MythosEventModel::RequiredAvailableMonsterTraitsInCollection)
        .Field("ForbiddenAvailableMonsterTraitsInCollection",
               &MythosEventModel::ForbiddenAvailableMonsterTraitsInCollection)
        .Field("_mythosEventLogic", &MythosEventModel::_mythosEventLogic);
}
