/*
 * Draws from a small pool under several filter and trait combinations and compares what came up
 * with what each combination allows. Every draw is checked on its own, so a record outside the
 * allowed set is reported with its case. The set gathered over the seeds is then compared as a
 * whole, which also catches an allowed record that never comes up.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "session/Models/ItemModel.h"

namespace {

TEST(RandomItemTest, PicksOnlyWhatPassesTheFilterAndTheTraits) {
    // knife and lamp keep the default Type, and the cases below count on that default being a
    // common item.
    ItemModel knife, lamp, bolt, relic;
    knife.Traits = ItemTraits::Weapon | ItemTraits::BladedWeapon;
    lamp.Traits = ItemTraits::LightSource | ItemTraits::Tool;
    bolt.Type = ItemType::Spell;
    bolt.Traits = ItemTraits::AttackSpell;
    relic.Type = ItemType::Unique;
    relic.Traits = ItemTraits::Weapon;
    // The null entry must be passed over: no allowed set holds null, so drawing it would fail any
    // case that expects a record.
    const std::vector<ItemModel*> pool{&knife, nullptr, &lamp, &bolt, &relic};
    struct Case {
        const char* what;
        ItemFilter filter;
        ItemTraits include, exclude;
        std::set<const ItemModel*> allowed;
    };
    // One shared bit is enough to exclude: knife has Weapon but not Book, and Weapon | Book still
    // drops it.
    const Case cases[] = {
        {"any but unique", ItemFilter::Spells_And_Common_Items, ItemTraits::None, ItemTraits::None, {&knife, &lamp, &bolt}},
        {"spells", ItemFilter::Spells, ItemTraits::None, ItemTraits::None, {&bolt}},
        {"common", ItemFilter::Common_Items, ItemTraits::None, ItemTraits::None, {&knife, &lamp}},
        {"every include trait", ItemFilter::Common_Items, ItemTraits::Weapon | ItemTraits::BladedWeapon, ItemTraits::None,
         {&knife}},
        {"no exclude trait", ItemFilter::Common_Items, ItemTraits::None, ItemTraits::Weapon | ItemTraits::Book, {&lamp}},
        {"another filter value keeps all", static_cast<ItemFilter>(9), ItemTraits::Weapon, ItemTraits::None,
         {&knife, &relic}},
        {"nothing passes", ItemFilter::Spells, ItemTraits::Tool, ItemTraits::None, {}},
    };
    for (const Case& c : cases) {
        std::set<const ItemModel*> seen;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            // Seeding before each draw makes a failure repeatable.
            engine::Random::InitState(seed);
            const ItemModel* picked = Vor_ItemManager::GetRandomItem(&pool, c.filter, c.include, c.exclude);
            if (c.allowed.empty()) EXPECT_EQ(picked, nullptr) << c.what;
            else EXPECT_TRUE(c.allowed.contains(picked)) << c.what;
            if (picked) seen.insert(picked);
        }
        EXPECT_EQ(seen, c.allowed) << c.what;  // every allowed record comes up
    }
    EXPECT_EQ(Vor_ItemManager::GetRandomItem(nullptr, ItemFilter::Spells, ItemTraits::None, ItemTraits::None), nullptr);
}

}  // namespace
