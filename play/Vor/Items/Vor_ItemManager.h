#pragma once
// Vor_ItemManager: the registry of items in play. For now only its pure random choice of an item
// model from a pool, which the starting items use, and the copy a spawn takes; the registry, the
// item's node on the board and the drawer come with the items.

#include <vector>

#include "session/Models/ContentEnums.h"

class ItemModel;

class Vor_ItemManager {
public:
    /// A uniformly random record of the pool that passes the type filter, has every include trait
    /// and no exclude trait (none: no condition); null for a null pool or when none passes.
    static ItemModel* GetRandomItem(const std::vector<ItemModel*>* itemPool, ItemFilter filter, ItemTraits includeTraits,
                                    ItemTraits excludeTraits);
    /// Takes the item's copy from the available components; the node on the board comes with
    /// the items.
    static void SpawnItem(ItemModel* model);
};
