#pragma once
// Vor_ItemManager: the registry of items in play. It keeps the current item (the last spawned, the
// default of item inserts in messages), draws random items from the free copies of the players'
// collection and spawns them under its own object. Placed items it registers get an entry in the
// item drawer; generated ones get none and are destroyed when they leave. Leaving keeps the copy
// taken: the card stays out of the pool. Its static operations do nothing without a manager.

#include <optional>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Items/Vor_NodeItem.h"
#include "session/Models/ContentEnums.h"

class ItemModel;
class Vor_ItemMenuViewManager;
class Vor_MapTile;
class Vor_SpawnPoint;

class Vor_ItemManager : public Manager<Vor_NodeItem> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_ItemManager>& t);

    /// Links the item drawer.
    void SetItemMenu(Vor_ItemMenuViewManager* menu);
    static bool IsItemInPlay(const ItemModel* model);
    /// The item records with a free copy that are not in play; none without a manager.
    static std::optional<std::vector<ItemModel*>> GetAllValidItems();
    /// GetRandomItem over GetAllValidItems().
    static ItemModel* GetRandomItem(ItemFilter filter, ItemTraits includeTraits, ItemTraits excludeTraits);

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
    static Vor_NodeItem* SpawnItemOnTile(const Vor_MapTile* tile, ItemModel* model);
    static Vor_NodeItem* SpawnItemOnTile(const std::vector<Vor_MapTile*>* tiles, ItemModel* model);
    Vor_NodeItem* ImplSpawnItem(Vor_SpawnPoint* point, ItemModel* model);

protected:
    void OnItemAdded(Vor_NodeItem* item) override;
    void OnItemRemoved(Vor_NodeItem* item, bool destroy) override;

private:
    static Vor_ItemManager* Published();

    engine::Ref<Vor_NodeItem> _currentItem;
    engine::Ref<Vor_ItemMenuViewManager> _itemMenu;
};
