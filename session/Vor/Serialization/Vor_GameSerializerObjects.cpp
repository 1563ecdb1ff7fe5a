// Vor_GameSerializer: the objects of saved entries. Placed monsters and items are found by their
// saved full names; spawned ones are spawned again from their database record (by Id, else by
// name key) and take their saved state under their new names.

#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/Manager.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Models/ItemModel.h"
#include "session/Models/MonsterModel.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Serialization/Vor_GameSerializer.h"

using Qor::Vor::Vor_SavedNodeItem;
using Qor::Vor::Vor_SavedNodeMonster;

namespace {

/// The first record of the table with the saved Id (0 names none), else with the saved name key.
template <class Model>
Model* FindRecord(const RecordArray<Model>& records, std::int32_t id, const std::optional<std::string>& nameKey) {
    for (const auto& record : records)
        if (record && ((id != 0 && record->Id() == id) || (nameKey && record->Name.Key == nameKey))) return record.get();
    return nullptr;
}

/// A spawned monster or item made again from its database record; its saved entry takes the new
/// object's name. Null, with the error, when there is no such record or nothing was spawned.
template <class Model, class Spawn>
engine::GameObject* Respawn(const RecordArray<Model>* records, std::int32_t id, const std::optional<std::string>& nameKey,
                            const std::string& kind, std::optional<std::string>& savedName, Spawn spawn) {
    Model* model = records ? FindRecord(*records, id, nameKey) : nullptr;
    if (!model) {
        DebugBehaviour::LogError("Unable to find " + kind + " in database with id " + std::to_string(id) + " or name " +
                                 nameKey.value_or(std::string()) + ": ");
        return nullptr;
    }
    engine::Component* spawned = spawn(model);
    if (!spawned) {
        DebugBehaviour::LogError("Unable to spawn new " + kind + ": " + nameKey.value_or(std::string()));
        return nullptr;
    }
    savedName = QorTools::GetFullName(spawned->gameObject());
    return spawned->gameObject();
}

}  // namespace

engine::GameObject* Vor_GameSerializer::FindGameObject(const std::string& name, const SavedObjectData& data) {
    if (const auto* node = std::get_if<std::shared_ptr<Qor::Common::SavedNode>>(&data)) {
        if (auto monster = std::dynamic_pointer_cast<Vor_SavedNodeMonster>(*node)) return FindMonster(name, *monster, data);
        if (auto item = std::dynamic_pointer_cast<Vor_SavedNodeItem>(*node)) return FindItem(name, *item, data);
    }
    return GameSerializer::FindGameObject(name, data);
}

engine::GameObject* Vor_GameSerializer::FindMonster(const std::string& name, Vor_SavedNodeMonster& saved,
                                                    const SavedObjectData& data) {
    if (!saved.WasGenerated) {
        engine::GameObject* object = GameSerializer::FindGameObject(name, data);
        Vor_NodeMonster* monster = object ? object->GetComponent<Vor_NodeMonster>() : nullptr;
        if (monster && saved.MonsterName && !saved.MonsterName->empty())
            monster->SetMonsterName(std::make_shared<LocalizationPacket>(*saved.MonsterName));
        return object;
    }
    const VorDatabase* db = VorDBManager::DB();
    engine::GameObject* spawned = Respawn(db ? &db->Monsters() : nullptr, saved.Id, saved.MonsterName, "monster", saved.Name,
                                          [&saved](MonsterModel* model) -> engine::Component* {
                                              return Vor_MonsterManager::SpawnMonster(model, saved.MonsterName.value_or(std::string()));
                                          });
    return spawned ? spawned : GameSerializer::FindGameObject(name, data);
}

engine::GameObject* Vor_GameSerializer::FindItem(const std::string& name, Vor_SavedNodeItem& saved, const SavedObjectData& data) {
    if (!saved.WasGenerated) {
        engine::GameObject* object = GameSerializer::FindGameObject(name, data);
        Vor_NodeItem* item = object ? object->GetComponent<Vor_NodeItem>() : nullptr;
        // The registry keeps it once, also when the node's load reveals it.
        if (item && saved.HasBeenCollected) Manager<Vor_NodeItem>::AddItem(item);
        return object;
    }
    const VorDatabase* db = VorDBManager::DB();
    engine::GameObject* spawned = Respawn(db ? &db->Items() : nullptr, saved.Id, saved.ItemName, "item", saved.Name,
                                          [](ItemModel* model) -> engine::Component* { return Vor_ItemManager::SpawnItem(model); });
    return spawned ? spawned : GameSerializer::FindGameObject(name, data);
}
