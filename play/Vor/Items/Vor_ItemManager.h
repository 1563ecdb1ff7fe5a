#pragma once
// Vor_ItemManager: the registry of items in play. Its random choice of an item model from a pool,
// which the starting items use; for now, until the items land, the rest stands in with the data
// the save needs: the registry, the current item and the spawn of a generated item. The drawer
// comes with the items.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Items/Vor_NodeItem.h"
#include "session/Models/ContentEnums.h"

class ItemModel;
class Vor_SpawnPoint;

class Vor_ItemManager : public Manager<Vor_NodeItem> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_ItemManager>&) {}

    /// A uniformly random record of the pool that passes the type filter, has every include trait
    /// and no exclude trait (none: no condition); null for a null pool or when none passes.
    static ItemModel* GetRandomItem(const std::vector<ItemModel*>* itemPool, ItemFilter filter, ItemTraits includeTraits,
                                    ItemTraits excludeTraits);

    static Vor_NodeItem* CurrentItem();
    static void SetCurrentItem(Vor_NodeItem* item);

    /// A generated item on a random valid spawn point (at the manager without one); null for a
    /// null model. Without a manager only the item's copy is taken, as the starting items need.
    static Vor_NodeItem* SpawnItem(ItemModel* model);
    static Vor_NodeItem* SpawnItemOnSpawnPoint(Vor_SpawnPoint* spawnPoint, ItemModel* model);
    Vor_NodeItem* ImplSpawnItem(Vor_SpawnPoint* point, ItemModel* model);

protected:
    void OnItemRemoved(Vor_NodeItem* item, bool destroy) override;

private:
    static Vor_ItemManager* Published();

    engine::Ref<Vor_NodeItem> _currentItem;
};
