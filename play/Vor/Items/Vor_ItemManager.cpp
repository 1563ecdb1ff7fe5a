#include "play/Vor/Items/Vor_ItemManager.h"

#include "framework/Tools/QorTools.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/ItemModel.h"
#include "session/Models/VorDBManager.h"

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

void Vor_ItemManager::SpawnItem(ItemModel* model) {
    if (!model) return;
    if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) components->Use(model);
}
