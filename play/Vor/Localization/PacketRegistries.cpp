/*
 * Builds the default set of operations through which message inserts name or spawn items and
 * monsters. Registries() fills four callables that ask the item and monster managers for a model
 * and return its name key, with KeyOf turning a null packet, an unset key and an empty key alike
 * into nullopt. Installed() holds one such set in a function static, so whatever a caller assigns
 * through the returned reference stays in force for later calls.
 */
#include "play/Vor/Localization/PacketRegistries.h"

#include "engine/core/GameObject.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Models/ItemModel.h"
#include "session/Models/MonsterModel.h"

namespace {
std::optional<std::string> KeyOf(const LocalizationPacket* name) {
    return name && name->Key && !name->Key->empty() ? name->Key : std::nullopt;
}
}  // namespace

PacketRegistries PacketRegistries::Registries() {
    PacketRegistries r;
    r.MostRecentItemName = []() -> std::optional<std::string> {
        const Vor_NodeItem* item = Vor_ItemManager::CurrentItem();
        return item ? KeyOf(item->ItemName()) : std::nullopt;
    };
    r.SpawnRandomItem = [](ItemFilter filter, ItemTraits include, ItemTraits exclude) -> std::optional<std::string> {
        ItemModel* model = Vor_ItemManager::GetRandomItem(filter, include, exclude);
        // An item that was picked but could not be spawned counts as no item, so the message does
        // not name something that never appeared.
        if (!model || !Vor_ItemManager::SpawnItem(model)) return std::nullopt;
        return KeyOf(&model->Name);
    };
    r.MostRecentMonsterName = []() -> std::optional<std::string> {
        const Vor_NodeMonster* monster = Vor_MonsterManager::MostRecentMonster();
        const auto name = monster ? monster->MonsterName() : nullptr;
        return KeyOf(name.get());
    };
    r.SpawnRandomMonster = [](Vor_SpawnPoint* point, MonsterTraits include, MonsterTraits exclude,
                              engine::GameObject** spawned) -> std::optional<std::string> {
        MonsterModel* model = Vor_MonsterManager::GetRandomMonster(include, exclude);
        Vor_NodeMonster* monster = !model ? nullptr
                                   : point ? Vor_MonsterManager::SpawnMonsterOnSpawnPoint(point, model, std::string())
                                           : Vor_MonsterManager::SpawnMonster(model, std::string());
        if (!monster) return std::nullopt;
        // Written only on success, so the caller has to set its pointer to null beforehand.
        if (spawned) *spawned = monster->gameObject();
        return KeyOf(&model->Name);
    };
    return r;
}

PacketRegistries& PacketRegistries::Installed() {
    static PacketRegistries s_installed = Registries();
    return s_installed;
}
