#pragma once
// AvailableComponentsManager: the physical components free on the table for the game being played,
// free copies per monster and item record, rebuilt from the owned products when a game starts.
// Counts never go below 0, nor above what the last Reset gave. Main thread only.

#include <string_view>
#include <vector>

#include "session/Models/ContentEnums.h"
#include "session/Models/OrderedCounts.h"

class FeatureModel;
class ItemModel;
class MonsterModel;

class AvailableComponentsManager {
public:
    /// Rebuilds the counts from the owned collection; without one, logs "Product Collection is
    /// null" and leaves the pool empty. A product counts once, whatever its quantity.
    void Reset();
    /// Takes one copy when one is free.
    void Use(const FeatureModel* model);
    /// Takes every free copy.
    void UseAll(const FeatureModel* model);
    /// Gives one copy back, up to the count Reset gave; a record that is not counted is ignored.
    void Release(const FeatureModel* model);
    int GetAvailableCount(const FeatureModel* model) const;
    /// The item records with a free copy, in table order (Reset's order).
    std::vector<ItemModel*> GetAvailableItems() const;
    /// The monster records with a free copy, in table order.
    std::vector<MonsterModel*> GetAvailableMonsters() const;
    /// Some monster with a free copy has every required trait and none of the forbidden ones.
    bool Contains(MonsterTraits requiredTraits, MonsterTraits forbiddenTraits) const;
    MonsterModel* GetMonster(int id, bool availableOnly) const;
    /// By asset name, ignoring case.
    MonsterModel* GetMonster(std::string_view assetName, bool availableOnly) const;
    /// A diagnostic walk in asset-name order; it shows nothing.
    void PrintAvailableFeatures() const;

private:
    struct Count {
        int free = 0;
        int total = 0;  ///< what Reset gave: Release never goes past it
    };
    template <class T>
    std::vector<T*> AvailableOf() const;

    OrderedCounts<const FeatureModel*, Count> _featureCounts;
};
