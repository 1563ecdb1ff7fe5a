/*
 * Keeps, for each monster and item record in the owned products, how many copies are free and how
 * many exist. Reset must run first: it walks the owned product codes, looks each up in the content
 * database and adds up the copies. Use, UseAll and Release then change only the free count, and
 * the queries read it. Monsters and items share one table, so a query for one kind tells them
 * apart by dynamic_cast.
 */
#include "session/Models/AvailableComponentsManager.h"

#include <algorithm>
#include <string>

#include "framework/Tools/DebugBehaviour.h"
#include "session/Models/TextRules.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

void AvailableComponentsManager::Reset() {
    // Cleared before the checks, so a Reset that returns early leaves an empty pool instead of the
    // last game's counts.
    _featureCounts.Clear();
    const auto* collection = UserCollectionManager::GetProductCollection();
    if (!collection) {
        DebugBehaviour::LogError("Product Collection is null");
        return;
    }
    const VorDatabase* db = VorDBManager::DB();
    if (!db) return;
    auto add = [this](const FeatureModel* model, int count) {
        if (!model) return;
        Count* c = _featureCounts.Find(model);
        // A record that several products contain has one entry and its copies add up: 2 in one
        // product and 1 in another give free 3, total 3.
        if (!c) c = &_featureCounts.Set(model, Count{});
        c->free += count;
        c->total += count;
    };
    for (const auto& [code, quantity] : *collection) {
        // Zero or less counts as not owned; above that the quantity is not used again.
        if (quantity <= 0) continue;
        const ProductModel* product = db->GetProductByCode(code);
        if (!product) continue;
        for (const MonsterComponentEntry& entry : product->Monsters) add(entry.monster.get(), entry.count);
        for (const ItemComponentEntry& entry : product->Items) add(entry.item.get(), entry.count);
    }
}

void AvailableComponentsManager::Use(const FeatureModel* model) {
    if (Count* c = model ? _featureCounts.Find(model) : nullptr; c && c->free > 0) --c->free;
}

void AvailableComponentsManager::UseAll(const FeatureModel* model) {
    if (Count* c = model ? _featureCounts.Find(model) : nullptr; c && c->free > 0) c->free = 0;
}

void AvailableComponentsManager::Release(const FeatureModel* model) {
    // With total 2, a third Release after two Uses changes nothing, as free is already back at 2.
    if (Count* c = model ? _featureCounts.Find(model) : nullptr; c && c->free < c->total) ++c->free;
}

int AvailableComponentsManager::GetAvailableCount(const FeatureModel* model) const {
    const Count* c = model ? _featureCounts.Find(model) : nullptr;
    return c ? c->free : 0;
}

template <class T>
std::vector<T*> AvailableComponentsManager::AvailableOf() const {
    std::vector<T*> out;
    for (const auto& [model, count] : _featureCounts)
        if (count.free > 0)
            if (auto* typed = dynamic_cast<const T*>(model)) out.push_back(const_cast<T*>(typed));
    return out;
}

std::vector<ItemModel*> AvailableComponentsManager::GetAvailableItems() const { return AvailableOf<ItemModel>(); }
std::vector<MonsterModel*> AvailableComponentsManager::GetAvailableMonsters() const {
    return AvailableOf<MonsterModel>();
}

bool AvailableComponentsManager::Contains(MonsterTraits requiredTraits, MonsterTraits forbiddenTraits) const {
    for (const MonsterModel* monster : GetAvailableMonsters()) {
        // None on either side switches that test off, so Contains(None, None) asks only whether
        // some monster has a free copy.
        if (requiredTraits != MonsterTraits::None && !monster->HasAllTraits(requiredTraits)) continue;
        if (forbiddenTraits != MonsterTraits::None && monster->HasAnyTraits(forbiddenTraits)) continue;
        return true;
    }
    return false;
}

MonsterModel* AvailableComponentsManager::GetMonster(int id, bool availableOnly) const {
    // A used-up monster keeps its entry, so it is still found when availableOnly is false; a
    // monster from no owned product gives null either way.
    for (const auto& [model, count] : _featureCounts)
        if (auto* monster = dynamic_cast<const MonsterModel*>(model))
            if (monster->Id() == id && (!availableOnly || count.free > 0)) return const_cast<MonsterModel*>(monster);
    return nullptr;
}

MonsterModel* AvailableComponentsManager::GetMonster(std::string_view assetName, bool availableOnly) const {
    for (const auto& [model, count] : _featureCounts)
        if (auto* monster = dynamic_cast<const MonsterModel*>(model))
            if (TextRules::EqualsIgnoringCase(monster->name(), assetName) && (!availableOnly || count.free > 0))
                return const_cast<MonsterModel*>(monster);
    return nullptr;
}

void AvailableComponentsManager::PrintAvailableFeatures() const {
    std::vector<const FeatureModel*> models;
    for (const auto& [model, count] : _featureCounts) models.push_back(model);
    std::sort(models.begin(), models.end(), [](const FeatureModel* a, const FeatureModel* b) { return a->name() < b->name(); });
}
