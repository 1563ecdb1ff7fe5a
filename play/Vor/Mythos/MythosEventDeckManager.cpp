/*
 * Fills a draw and a discard pile with mythos events and picks the one that suits the state of the
 * game. The piles come either from the scenario's event types or from saved ids, and further types
 * can be added during play. PickEvent sorts the draw pile into groups with the static tests below,
 * which read the round, threat, aggression, rooms, items, monsters, products and story flags. The
 * tests change nothing, so they can be called at any time.
 */
#include "play/Vor/Mythos/MythosEventDeckManager.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/MythosEventModel.h"
#include "session/Models/Scenario.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "session/Vor/Vor_Globals.h"

namespace {

// The outer loop runs over the ids, so the result keeps the saved order of the pile. Null ids or a
// missing database give an empty list.
std::vector<MythosEventModel*> EventsOf(const std::vector<int>* ids) {
    std::vector<MythosEventModel*> out;
    const VorDatabase* db = VorDBManager::DB();
    if (!ids || !db) return out;
    for (int id : *ids)
        for (const auto& event : db->MythosEvents())
            if (event && event->Id() == id) {
                out.push_back(event.get());
                break;
            }
    return out;
}

// An empty list gives false, yet for a requirement an empty list means no condition, so callers
// check for that first.
template <class Model>
bool AnyOf(const std::vector<ContentRef<Model>>& list, bool (*test)(const Model*)) {
    return std::any_of(list.begin(), list.end(), [test](const auto& m) { return test(m.get()); });
}

// The conditions that threat and passive events share. Each kind of requirement must hold, but
// within the item list or the flag list a single match is enough: with two required items, one in
// play will do.
bool PassesFromRound(const MythosEventModel& model) {
    if (GameData::Round() < model.RequiredRound) return false;
    if (!MythosEventDeckManager::HasProductRequirements(&model) || !MythosEventDeckManager::HasMonsterRequirements(&model) ||
        !MythosEventDeckManager::HasRoomRequirements(&model))
        return false;
    if (!model.RequiredItems().empty() && !AnyOf<ItemModel>(model.RequiredItems(), &Vor_ItemManager::IsItemInPlay))
        return false;
    const auto& flags = model.RequiredFlagNames();
    if (!flags.empty() && std::none_of(flags.begin(), flags.end(), [](const std::string& f) { return Vor_Globals::CheckFsmGlobalFlag(f); }))
        return false;
    return true;
}

}  // namespace

void MythosEventDeckManager::Initialize(const Scenario* scenario) {
    // Cleared before the checks, so a failed call leaves an empty deck and not the previous one.
    _mythosEventDeck.ClearDeck();
    const VorDatabase* db = VorDBManager::DB();
    if (!scenario || !db) {
        DebugBehaviour::LogWarning("Mythos Event deck expects the scenario to be set.");
        return;
    }
    // The types are remembered because AddMythosEventType uses this list to recognise a type
    // already dealt.
    for (const auto& type : scenario->MythosEventTypes())
        if (type) _mythosEventTypes.push_back(type.get());
    _mythosEventDeck.AddDrawCards(db->GetMythosEventsForTypes(_mythosEventTypes));
    _mythosEventDeck.ShuffleDraw();
    for (const auto& blacklisted : scenario->BlacklistedMythosEvents()) {
        MythosEventModel* event = blacklisted.get();
        if (!event || !_mythosEventDeck.drawCards.Contains(event)) continue;
        // Moved to the discards and not dropped, because AddMythosEventType looks in both piles
        // and so will not deal this event again.
        _mythosEventDeck.MoveCardFromDrawToDiscard(event, 0);
        DebugBehaviour::Log("Removing blacklisted Mythos Event: " + event->Name);
    }
}

void MythosEventDeckManager::Initialize(const std::vector<int>* drawMythosIds, const std::vector<int>* discardedMythosIds) {
    _mythosEventDeck.ClearDeck();
    _mythosEventDeck.AddDrawCards(EventsOf(drawMythosIds));
    _mythosEventDeck.AddDiscardCards(EventsOf(discardedMythosIds));
}

void MythosEventDeckManager::AddMythosEventType(const MythosEventTypeModel* type) {
    const VorDatabase* db = VorDBManager::DB();
    if (!type || !db || std::find(_mythosEventTypes.begin(), _mythosEventTypes.end(), type) != _mythosEventTypes.end())
        return;
    std::vector<MythosEventModel*> fresh;
    // Both piles are searched: an event already played sits in the discards and must not return to
    // the draw pile.
    for (MythosEventModel* event : db->GetMythosEventsForType(type))
        if (!_mythosEventDeck.drawCards.Contains(event) && !_mythosEventDeck.discardCards.Contains(event))
            fresh.push_back(event);
    _mythosEventDeck.AddDrawCards(fresh);
    // The whole draw pile is shuffled, not just the new events.
    _mythosEventDeck.ShuffleDraw();
    _mythosEventTypes.push_back(type);
}

// Groups the draw pile by cost and validity, then picks at random within the best group that has a
// card. An event of cost 3 is a threat event and one of cost 2 is passive. With no valid threat
// event, two valid passive ones and one invalid passive one, the choice is between the two valid
// ones.
MythosEventModel* MythosEventDeckManager::PickEvent() {
    std::vector<MythosEventModel*> threat, passive, fallback;
    for (MythosEventModel* event : _mythosEventDeck.GetDrawCards()) {
        if (!event) continue;
        if (event->ThreatCost >= kThreatEventCost) {
            // A threat event that fails its tests joins no group, while a failing passive one
            // still serves as fallback. A draw pile of nothing but failing threat events therefore
            // gives null.
            if (IsMythosEventModelValid(event)) threat.push_back(event);
        } else {
            (IsPassiveMythosEventValid(event) ? passive : fallback).push_back(event);
        }
    }
    const auto& chosen = !threat.empty() ? threat : !passive.empty() ? passive : fallback;
    MythosEventModel* picked = QorTools::GetRandomElement(&chosen);
    if (picked) _mythosEventDeck.MoveCardFromDrawToDiscard(picked, 0);
    return picked;
}

bool MythosEventDeckManager::IsMythosEventModelValid(const MythosEventModel* model) {
    if (!model) return false;
    if (GameData::TotalThreat() < model->RequiredTotalThreat) return false;
    // The cost may differ from the aggression by at most 1: cost 4 passes at aggression 3, 4 or 5
    // and fails at 2 or 6. A negative cost counts as 0.
    if (std::abs(std::max(model->ThreatCost, 0) - GameData::Aggression()) > 1) return false;
    return PassesFromRound(*model);
}

bool MythosEventDeckManager::IsPassiveMythosEventValid(const MythosEventModel* model) {
    return model && PassesFromRound(*model);
}

bool MythosEventDeckManager::HasProductRequirements(const MythosEventModel* model) {
    if (!model) return false;
    if (model->RequiredProducts.empty()) return true;  // no list: no condition
    std::vector<const ProductModel*> products;
    for (const auto& p : model->RequiredProducts) products.push_back(p.get());
    // Unlike the monster and room lists, the products must all be owned.
    return UserCollectionManager::IsAllOwned(&products, true);
}

bool MythosEventDeckManager::HasMonsterRequirements(const MythosEventModel* model) {
    if (!model) return false;
    // One of the listed monsters in play is enough.
    if (!model->RequiredMonsters().empty() && !AnyOf<MonsterModel>(model->RequiredMonsters(), &Vor_MonsterManager::IsMonsterInPlay))
        return false;
    const AvailableComponentsManager* collection = VorDBManager::CollectionManager();
    if (MonsterModel* needed = model->RequiredAvailableMonsterInCollection())
        if (collection && collection->GetAvailableCount(needed) > 0) return false;
    // The trait test runs even for a model without a monster list, and without a collection
    // manager the answer is false.
    return collection && collection->Contains(model->RequiredAvailableMonsterTraitsInCollection,
                                              model->ForbiddenAvailableMonsterTraitsInCollection);
}

// The room count, the room list and the name list are separate conditions that must all hold,
// though one match satisfies each list. A minimum of 4 fails with 3 rooms on the board, whatever
// the lists say.
bool MythosEventDeckManager::HasRoomRequirements(const MythosEventModel* model) {
    if (!model) return false;
    if (Vor_RoomManager::GetRoomCount(false) < model->MinimumRoomCount) return false;
    const auto& rooms = model->RequiredRooms();
    if (!rooms.empty() && std::none_of(rooms.begin(), rooms.end(), [](const auto& r) { return Vor_RoomManager::CheckCurrentRoom(r.get(), false); }))
        return false;
    const auto& names = model->RequiredRoomNames();
    if (!names.empty() && std::none_of(names.begin(), names.end(), [](const std::string& n) { return Vor_RoomManager::CheckCurrentRoom(n, false); }))
        return false;
    return true;
}
