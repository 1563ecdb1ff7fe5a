#include "play/Vor/Mythos/MythosEventDeckManager.h"

#include "framework/Tools/DebugBehaviour.h"
#include "session/Models/MythosEventModel.h"
#include "session/Models/Scenario.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

namespace {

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

}  // namespace

void MythosEventDeckManager::Initialize(const Scenario* scenario) {
    _mythosEventDeck.ClearDeck();
    const VorDatabase* db = VorDBManager::DB();
    if (!scenario || !db) {
        DebugBehaviour::LogWarning("Mythos Event deck expects the scenario to be set.");
        return;
    }
    std::vector<const MythosEventTypeModel*> types;
    for (const auto& type : scenario->MythosEventTypes()) types.push_back(type.get());
    _mythosEventDeck.AddDrawCards(db->GetMythosEventsForTypes(types));
    _mythosEventDeck.ShuffleDraw();
}

void MythosEventDeckManager::Initialize(const std::vector<int>* drawMythosIds, const std::vector<int>* discardedMythosIds) {
    _mythosEventDeck.ClearDeck();
    _mythosEventDeck.AddDrawCards(EventsOf(drawMythosIds));
    _mythosEventDeck.AddDiscardCards(EventsOf(discardedMythosIds));
}
