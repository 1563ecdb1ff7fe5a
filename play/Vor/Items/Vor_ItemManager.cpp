/*
 * Draws item records at random, spawns them as nodes and keeps the item drawer in step with the
 * registry. A draw starts from the collection's available records, drops those in play, then
 * applies the type and trait filters. Every spawn overload ends in SpawnItemOnSpawnPoint, which
 * passes the work to ImplSpawnItem on the published manager. The add and remove hooks both branch
 * on WasGenerated(), so a node's origin must be set before it is registered.
 */
#include "play/Vor/Items/Vor_ItemManager.h"

#include "framework/Tools/QorTools.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/Nodes/RegisterOnce.h"
#include "play/Vor/Nodes/SpawnedNodes.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/ItemModel.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"

namespace {
// The combined filter refuses Unique alone, so any other type passes it; a filter value without a
// case lets every item through.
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
        // Include needs all the traits, exclude needs just one: with two traits asked for, an item
        // having only the first fails as an include and is also dropped as an exclude.
        if (includeTraits != ItemTraits::None && !item->HasAllTraits(includeTraits)) continue;
        if (excludeTraits != ItemTraits::None && item->HasAnyTraits(excludeTraits)) continue;
        passing.push_back(item);
    }
    return passing.empty() ? nullptr : QorTools::GetRandomElement(&passing);
}

namespace {
// Without a collection manager no copy is counted and the spawn still goes on.
void UseCopy(const ItemModel* model) {
    if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) components->Use(model);
}
}  // namespace

void Vor_ItemManager::Describe(engine::assets::TypeBuilder<Vor_ItemManager>& t) {
    t.Field("_itemMenu", &Vor_ItemManager::_itemMenu);
}

// The cast gives null both when no instance is set and when it is of another type, so callers test
// one result.
Vor_ItemManager* Vor_ItemManager::Published() { return dynamic_cast<Vor_ItemManager*>(s_instance.get()); }

void Vor_ItemManager::SetItemMenu(Vor_ItemMenuViewManager* menu) { _itemMenu = engine::Ref<Vor_ItemMenuViewManager>(menu); }

bool Vor_ItemManager::IsItemInPlay(const ItemModel* model) {
    return FindItem([model](Vor_NodeItem* item) { return item->Model() == model; }) != nullptr;
}

std::optional<std::vector<ItemModel*>> Vor_ItemManager::GetAllValidItems() {
    AvailableComponentsManager* components = VorDBManager::CollectionManager();
    if (!Published() || !components) return std::nullopt;
    std::vector<ItemModel*> valid = components->GetAvailableItems();
    // A record in play is dropped even if the collection has another free copy of it, so a draw
    // does not repeat an item on the board.
    std::erase_if(valid, [](const ItemModel* model) { return IsItemInPlay(model); });
    return valid;
}

ItemModel* Vor_ItemManager::GetRandomItem(ItemFilter filter, ItemTraits includeTraits, ItemTraits excludeTraits) {
    const auto valid = GetAllValidItems();
    // A missing list becomes a null pool, which the other overload answers with null, just as it
    // does for an empty one.
    return GetRandomItem(valid ? &*valid : nullptr, filter, includeTraits, excludeTraits);
}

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
        // The copy is taken although null is returned, so a null result does not tell the caller
        // that the collection is unchanged.
        UseCopy(model);
        return nullptr;
    }
    return m->ImplSpawnItem(spawnPoint, model);
}

Vor_NodeItem* Vor_ItemManager::SpawnItemOnTile(const Vor_MapTile* tile, ItemModel* model) {
    return SpawnItemOnSpawnPoint(Vor_SpawnPointManager::GetRandomSpawnPointOnTile(tile), model);
}

Vor_NodeItem* Vor_ItemManager::SpawnItemOnTile(const std::vector<Vor_MapTile*>* tiles, ItemModel* model) {
    return SpawnItemOnSpawnPoint(Vor_SpawnPointManager::GetRandomSpawnPointOnTile(tiles), model);
}

Vor_NodeItem* Vor_ItemManager::ImplSpawnItem(Vor_SpawnPoint* point, ItemModel* model) {
    Vor_NodeItem* item = SpawnedNodes::Create<Vor_NodeItem>(gameObject(), "RandomItem", model->Name.KeyOrEmpty());
    // Binding comes before AddItem because OnItemAdded reads WasGenerated(); registered first, the
    // node would still count as placed and get a drawer entry.
    item->Initialize(model, true);
    UseCopy(model);
    AddItem(item);
    SpawnedNodes::PlaceAt(item->gameObject(), point);
    _currentItem = engine::Ref<Vor_NodeItem>(item);
    return item;
}


void Vor_ItemManager::OnItemAdded(Vor_NodeItem* item) {
    // Once: an item revealed twice, or collected while registered, keeps one registration.
    if (!item || RegisterOnce::DropRepeated(_allItems, item)) return;
    Vor_ItemMenuViewManager* menu = _itemMenu.get();
    if (menu && !item->WasGenerated()) menu->CreateItemView(item);
}

// The destroy argument has no effect here: only the item's origin decides whether its object goes.
void Vor_ItemManager::OnItemRemoved(Vor_NodeItem* item, bool /*destroy*/) {
    if (!item) return;
    // Leaving the registry gives no copy back; a generated item's object goes with it.
    if (Vor_ItemMenuViewManager* menu = _itemMenu.get(); menu && !item->WasGenerated()) menu->RemoveItemView(item);
    if (item->WasGenerated()) engine::Destroy(item->gameObject());
}
