#include "play/Vor/Items/Vor_ItemManager.h"

#include "framework/Tools/QorTools.h"
#include "play/Vor/Nodes/SpawnedNodes.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/ItemModel.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"

namespace {
bool PassesFilter(const ItemModel& item, ItemFilter filter) {
    switch (filter) {
        case ItemFilter::Spells_And_Common_Items: return item.Type != ItemType::Unique;
        case ItemFilter::Spells: return item.Type == ItemType::Spell;
        case ItemFilter::Common_Items: return item.Type == ItemType::Common;
    }
    return true;
}
}  // namespace

ItemModel* Vor_ItemManager::GetRandomItem(const std::vector<ItemModel*>* itemPool, ItemFilter filter,
                                          ItemTraits includeTraits, ItemTraits excludeTraits) {
    if (!itemPool) return nullptr;
    std::vector<ItemModel*> passing;
    for (ItemModel* item : *itemPool) {
        if (!item || !PassesFilter(*item, filter)) continue;
        if (includeTraits != ItemTraits::None && !item->HasAllTraits(includeTraits)) continue;
        if (excludeTraits != ItemTraits::None && item->HasAnyTraits(excludeTraits)) continue;
        passing.push_back(item);
    }
    return passing.empty() ? nullptr : QorTools::GetRandomElement(&passing);
}

namespace {
void UseCopy(const ItemModel* model) {
    if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) components->Use(model);
}
}  // namespace

Vor_ItemManager* Vor_ItemManager::Published() { return dynamic_cast<Vor_ItemManager*>(s_instance.get()); }

Vor_NodeItem* Vor_ItemManager::CurrentItem() {
    Vor_ItemManager* m = Published();
    return m ? m->_currentItem.get() : nullptr;
}

void Vor_ItemManager::SetCurrentItem(Vor_NodeItem* item) {
    if (Vor_ItemManager* m = Published()) m->_currentItem = engine::Ref<Vor_NodeItem>(item);
}

Vor_NodeItem* Vor_ItemManager::SpawnItem(ItemModel* model) {
    return SpawnItemOnSpawnPoint(Vor_SpawnPointManager::GetRandomSpawnPoint(), model);
}

Vor_NodeItem* Vor_ItemManager::SpawnItemOnSpawnPoint(Vor_SpawnPoint* spawnPoint, ItemModel* model) {
    if (!model) return nullptr;
    Vor_ItemManager* m = Published();
    if (!m) {
        UseCopy(model);
        return nullptr;
    }
    return m->ImplSpawnItem(spawnPoint, model);
}

Vor_NodeItem* Vor_ItemManager::ImplSpawnItem(Vor_SpawnPoint* point, ItemModel* model) {
    Vor_NodeItem* item = SpawnedNodes::Create<Vor_NodeItem>(gameObject(), "RandomItem", model->Name.KeyOrEmpty());
    item->Initialize(model, true);
    UseCopy(model);
    AddItem(item);
    SpawnedNodes::PlaceAt(item->gameObject(), point);
    _currentItem = engine::Ref<Vor_NodeItem>(item);
    return item;
}

void Vor_ItemManager::OnItemRemoved(Vor_NodeItem* item, bool /*destroy*/) {
    // Leaving the registry gives no copy back; a generated item's object goes with it.
    if (item && item->WasGenerated()) engine::Destroy(item->gameObject());
}
