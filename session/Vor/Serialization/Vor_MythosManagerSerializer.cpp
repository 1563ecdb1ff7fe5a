/*
 * Turns the mythos deck and the queue of story events into a save record and rebuilds both from
 * one. Start has to come first: it finds the manager that Save reads and registers this object
 * with the game's serializer, which calls Save and Load. Both work on one cached record, which
 * Save refreshes and returns, while Load copies the saved values into it. Piles travel as event
 * ids, with asset names accepted on load, and queued events travel as object names that are looked
 * up in the scene again.
 */
#include "session/Vor/Serialization/Vor_MythosManagerSerializer.h"

#include "engine/core/GameObject.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Models/MythosEventModel.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Serialization/Vor_GameSerializer.h"

using Qor::Vor::SavedIds;
using Qor::Vor::SavedMythosDeck;
using Qor::Vor::SavedMythosManager;
using Qor::Vor::SavedNames;

namespace {

// Keeps the pile's order, which is what a restored deck is built from. Null cards are dropped, so
// the list can be shorter than the pile.
SavedIds IdsOf(const std::vector<MythosEventModel*>& pile) {
    SavedIds ids;
    ids.reserve(pile.size());
    for (const MythosEventModel* event : pile)
        if (event) ids.push_back(event->Id());
    return ids;
}

/// The Id of the first mythos event of the database with that asset name.
std::optional<int> IdOfEventNamed(const std::string& name) {
    // Without a database the result is empty, the same as for an unknown name, and LoadPile logs
    // it as an event that was not found.
    if (const VorDatabase* db = VorDBManager::DB())
        for (const auto& event : db->MythosEvents())
            if (event && event->name() == name) return event->Id();
    return std::nullopt;
}

}  // namespace

void Vor_MythosManagerSerializer::Start() {
    _mythosManager = GetComponent<Vor_MythosManager>();
    _serializedMythosManager = std::make_shared<SavedMythosManager>();
    // Registered last, when the manager reference and the record are already set.
    Vor_GameSerializer::RegisterMythosSerializer(this);
}

void Vor_MythosManagerSerializer::PrintSaveError(const std::string& message) { DebugBehaviour::LogError("Save Error: " + message); }
void Vor_MythosManagerSerializer::PrintLoadError(const std::string& message) { DebugBehaviour::LogError("Load Error: " + message); }

std::shared_ptr<SavedMythosManager> Vor_MythosManagerSerializer::Save() {
    if (!_serializedMythosManager) _serializedMythosManager = std::make_shared<SavedMythosManager>();
    Vor_MythosManager* manager = _mythosManager.get();
    if (!manager) {
        PrintSaveError("No Mythos Manager found");
        return nullptr;
    }
    SavedMythosManager& record = *_serializedMythosManager;
    if (!record.Deck) record.Deck = std::make_shared<SavedMythosDeck>();
    // A manager without a deck is no error: the ids already in the record stay, and the queue is
    // still saved.
    if (MythosEventDeckManager* deck = manager->MythosDeck.get()) {
        record.Deck->DrawIds = IdsOf(deck->GetDrawCards());
        record.Deck->DiscardIds = IdsOf(deck->GetDiscardCards());
    }
    // The record is reused, so without this clear each save would append the queue again: two
    // events saved twice would give four names.
    record.QueuedMythosFullObjectNames.clear();
    for (const auto& event : manager->StoryEventList)
        if (event) record.QueuedMythosFullObjectNames.emplace_back(QorTools::GetFullName(event->gameObject()));
    return _serializedMythosManager;
}

void Vor_MythosManagerSerializer::Load(const std::shared_ptr<SavedMythosManager>& saved) {
    if (!saved) {
        PrintLoadError("Mythos save data is null");
        return;
    }
    // This return skips the queue as well as the piles.
    if (!saved->Deck) {
        PrintLoadError("Mythos Deck is null");
        return;
    }
    if (!_serializedMythosManager) _serializedMythosManager = std::make_shared<SavedMythosManager>();
    SavedMythosManager& cached = *_serializedMythosManager;
    if (!cached.Deck) cached.Deck = std::make_shared<SavedMythosDeck>();
    LoadPile(saved->Deck->DrawIds, saved->Deck->DrawMythosNames, cached.Deck->DrawIds);
    LoadPile(saved->Deck->DiscardIds, saved->Deck->DiscardMythosNames, cached.Deck->DiscardIds);
    // Both piles must be resolved first, because the manager is given only ids: piles saved by
    // name have become ids in the cached lists by now.
    Vor_MythosManager::LoadMythosDeck(&cached.Deck->DrawIds, &cached.Deck->DiscardIds);
    LoadQueue(saved->QueuedMythosFullObjectNames);
}

void Vor_MythosManagerSerializer::LoadPile(const SavedIds& ids, const SavedNames& names, SavedIds& cached) {
    if (ids.empty() && names.empty()) return;
    cached.clear();
    if (names.empty()) {
        cached = ids;
        return;
    }
    // An older save: the pile by asset names, which win over any ids.
    for (const auto& name : names) {
        // An unknown name costs only its own card: of three names with the second unknown, two ids
        // are kept in order and one error is logged.
        if (auto id = IdOfEventNamed(name.value_or(std::string())))
            cached.push_back(*id);
        else
            DebugBehaviour::LogError("Unable to find mythos event with name: " + name.value_or(std::string()));
    }
}

void Vor_MythosManagerSerializer::LoadQueue(const SavedNames& names) {
    if (names.empty()) return;
    auto& cached = _serializedMythosManager->QueuedMythosFullObjectNames;
    cached.clear();
    for (const auto& saved : names) {
        if (!saved || saved->empty()) continue;
        const std::string& name = *saved;
        // The slash is added for the lookup only. The cached name stays without it, in the form
        // that Save writes.
        engine::GameObject* object = engine::GameObject::Find("/" + name);
        if (!object) {
            PrintLoadError("Unable to find object: " + name);
            continue;
        }
        auto* event = object->GetComponent<Vor_MythosEvent>();
        if (!event) {
            PrintLoadError("Unable to find " + QorTools::FullTypeName<Vor_MythosEvent>() + " component on object: " + name);
            continue;
        }
        Vor_MythosManager::AddEvent(event);
        // Reached only after the object and its component were found, so the cached queue names
        // just the events that were really added.
        cached.push_back(name);
    }
}
