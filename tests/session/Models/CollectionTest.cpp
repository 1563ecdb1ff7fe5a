/*
 * Checks what a user owns and what follows from it. UserCollectionManager maps product codes to
 * quantities, and those decide which investigators, scenarios and pool components are available.
 * Most tests start a small database, change quantities through the static calls and read the
 * answers back. The component pool gets its counts from Reset, so a quantity change is followed by
 * Reset before the pool is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/Tools/QorPlayerPrefs.h"
#include "session/Models/AvailableComponentsManager.h"
#include "tests/session/Models/ContentFixture.h"

namespace vortest {
namespace {

// Adds two helpers that turn collections and investigator lists into strings, so that a failed
// comparison prints something readable.
class CollectionTest : public ContentFixture {
protected:
    // Needs a running manager, because the collection pointer is null without one. Entries with
    // quantity 0 are listed too, which lets a test tell an un-marked product from one that was
    // never added.
    std::vector<std::string> Codes() const {
        std::vector<std::string> out;
        for (const auto& [code, quantity] : *UserCollectionManager::GetProductCollection())
            out.push_back(code + "=" + std::to_string(quantity));
        return out;
    }
    // Uses the model's own name, such as Inv_B, not the localized one that decides the sort order.
    std::vector<std::string> Names(const std::vector<InvestigatorModel*>& investigators) const {
        std::vector<std::string> out;
        for (const auto* i : investigators) out.push_back(i->name());
        return out;
    }
};

TEST_F(CollectionTest, FirstStartOwnsTheCoreBoxAndAStoredZeroUnownsIt) {
    Start(MakeDatabase(kTinyDatabase));
    EXPECT_EQ(Codes(), std::vector<std::string>{"QUV20=1"});
    EXPECT_TRUE(Product("QUV20")->Owned());
    EXPECT_FALSE(Product("FIG")->Owned());

    // The user un-marks the core box and adds the pack; the next start loads that over the core box.
    UserCollectionManager::RemoveProduct(Product("QUV20"));
    // The pack has no entry yet; setting a quantity creates it.
    UserCollectionManager::SetProductQuantity(Product("FIG"), 3);
    UserCollectionManager::SaveUserCollection();
    // The default of -1 separates a stored 0 from a missing key. The zero has to be stored, or the
    // next start could not tell this user from a new one and would grant the core box again.
    EXPECT_EQ(QorPlayerPrefs::GetInt("QUV20", -1), 0);
    // The step after Destroy lets the old manager go before its successor is created, and the
    // second step lets the new one load the stored quantities.
    engine::Destroy(collection->gameObject());
    world.Step();
    collection = engine::GameObject::Create("Again")->AddComponent<UserCollectionManager>();
    world.Step();
    EXPECT_EQ(Codes(), (std::vector<std::string>{"QUV20=0", "FIG=3"}));
    EXPECT_FALSE(Product("QUV20")->Owned());
    EXPECT_EQ(Product("FIG")->Quantity(), 3);
}

TEST_F(CollectionTest, QuantityChangesAndEquivalentCodes) {
    Start(MakeDatabase(kTinyDatabase));
    ProductModel* pack = Product("FIG");
    ProductModel legacy;
    legacy.ProductCode = "FIGX";
    // Owning FIGX counts as owning FIG only when the second argument of IsOwned allows equivalent
    // codes. Quantity looks at the exact code and stays 0.
    UserCollectionManager::AddProduct(&legacy, 1);
    EXPECT_FALSE(UserCollectionManager::IsOwned(pack, false));
    EXPECT_TRUE(UserCollectionManager::IsOwned(pack, true));
    EXPECT_EQ(UserCollectionManager::Quantity(pack), 0);
    // The scenario's second variant needs the pack: the equivalent code is enough.
    EXPECT_TRUE(database->GetScenario(1)->IsAvailable());

    UserCollectionManager::AddProduct(pack, 2);
    UserCollectionManager::AddProduct(pack, 5);  // already there: takes the quantity, with a warning
    EXPECT_EQ(UserCollectionManager::Quantity(pack), 5);
    EXPECT_TRUE(world.log().Contains("Product FIG is already in the collection"));
    UserCollectionManager::IncrementProductQuantity(pack);
    EXPECT_EQ(UserCollectionManager::Quantity(pack), 6);
    UserCollectionManager::SetProductQuantity(pack, 1);
    // The first call goes from 1 to 0 and the second stays there. The entry itself remains, which
    // is why Find can be dereferenced.
    UserCollectionManager::DecrementProductQuantity(pack);
    UserCollectionManager::DecrementProductQuantity(pack);
    EXPECT_EQ(*UserCollectionManager::GetProductCollection()->Find("FIG"), 0);

    // An empty list is "all owned" but not "one owned", and a null list counts as all owned too.
    // In the mixed list the core box is owned while the pack stands at 0, so only IsOneOwned
    // holds.
    const std::vector<const ProductModel*> none, both{Product("QUV20"), pack};
    EXPECT_TRUE(UserCollectionManager::IsAllOwned(&none, false));
    EXPECT_FALSE(UserCollectionManager::IsOneOwned(&none, false));
    EXPECT_TRUE(UserCollectionManager::IsAllOwned(nullptr, false));
    EXPECT_FALSE(UserCollectionManager::IsAllOwned(&both, false));
    EXPECT_TRUE(UserCollectionManager::IsOneOwned(&both, false));
    EXPECT_FALSE(UserCollectionManager::IsOwned(nullptr, true));
}

// Start is not called, so no manager exists. Queries then answer with null, false, 0 or an empty
// list, and adding a product has no effect.
TEST_F(CollectionTest, WithoutAManagerEverythingIsNeutral) {
    auto db = MakeDatabase(kTinyDatabase);
    const std::vector<const ProductModel*> none;
    UserCollectionManager::AddProduct(db->GetProductByCode("QUV20"), 1);
    EXPECT_EQ(UserCollectionManager::GetProductCollection(), nullptr);
    EXPECT_FALSE(UserCollectionManager::IsOwned(db->GetProductByCode("QUV20"), true));
    // With a manager the same empty list gives true; without one, the missing collection decides
    // first.
    EXPECT_FALSE(UserCollectionManager::IsAllOwned(&none, true));
    EXPECT_FALSE(UserCollectionManager::IsOneOwned(&none, true));
    EXPECT_EQ(UserCollectionManager::Quantity(db->GetProductByCode("QUV20")), 0);
    EXPECT_FALSE(db->GetScenario(1)->IsAvailable());
    EXPECT_TRUE(db->GetAvailableInvestigators().empty());
    AvailableComponentsManager pool;
    pool.Reset();
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "Product Collection is null"));
    // None for both arguments asks merely whether some monster is free, so false here means that
    // the failed Reset left the pool empty.
    EXPECT_FALSE(pool.Contains(MonsterTraits::None, MonsterTraits::None));
}

TEST_F(CollectionTest, MissingCoreBoxIsAnError) {
    Start(MakeDatabase(R"({"type": "VorDatabase", "_products": [{"name": "P", "ProductCode": "X"}]})"));
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "The core box \"QUV20\" is not in the content database"));
    // The collection exists but has no entries, unlike the null pointer seen without a manager.
    EXPECT_TRUE(UserCollectionManager::GetProductCollection()->empty());
}

TEST_F(CollectionTest, AvailableInvestigatorsAreDistinctOwnedAndSortedByLocalizedName) {
    Start(MakeDatabase(kTinyDatabase));
    // The two languages order the names differently. English gives Ada (Inv_B), May (Inv_C), Zed
    // (Inv_A); French gives Alix (Inv_A), Élise (Inv_C), Zoé (Inv_B).
    ASSERT_TRUE(engine::ui::Localization::LoadCsv("KEY,English,French\nN_ZED,Zed,Alix\nN_ADA,Ada,Zoé\nN_MAY,May,Élise\n", "t")
                    .ok());
    EXPECT_EQ(Names(database->GetAvailableInvestigators()), (std::vector<std::string>{"Inv_B", "Inv_A"}));
    UserCollectionManager::SetProductQuantity(Product("FIG"), 1);
    // Inv_A comes with both products, as the last check shows once the core box is gone, yet it is
    // listed once.
    EXPECT_EQ(Names(database->GetAvailableInvestigators()), (std::vector<std::string>{"Inv_B", "Inv_C", "Inv_A"}));
    // French collation: "Élise" sorts with the "E"s, before "Zoé".
    engine::ui::Localization::SetLanguage("French");
    // A plain byte comparison would put "Élise" last, since the UTF-8 bytes of "É" are higher than
    // "Z".
    EXPECT_EQ(Names(database->GetAvailableInvestigators()), (std::vector<std::string>{"Inv_A", "Inv_C", "Inv_B"}));
    UserCollectionManager::SetProductQuantity(Product("QUV20"), 0);
    EXPECT_EQ(Names(database->GetAvailableInvestigators()), (std::vector<std::string>{"Inv_A", "Inv_C"}));
}

TEST_F(CollectionTest, PoolCountsEachOwnedProductOnceAndCapsReleases) {
    Start(MakeDatabase(kTinyDatabase));
    AvailableComponentsManager& pool = *VorDBManager::CollectionManager();
    const auto* ghoul = database->Find<MonsterModel>("Mon_Ghoul");
    const auto* wisp = database->Find<MonsterModel>("Mon_Wisp");
    UserCollectionManager::SetProductQuantity(Product("QUV20"), 3);
    pool.Reset();
    EXPECT_EQ(pool.GetAvailableCount(ghoul), 2);  // quantity 3 counts once
    EXPECT_EQ(pool.GetAvailableCount(wisp), 0);
    EXPECT_EQ(pool.GetAvailableItems().size(), 6u);
    UserCollectionManager::SetProductQuantity(Product("FIG"), 1);
    pool.Reset();
    EXPECT_EQ(pool.GetAvailableCount(ghoul), 4);  // both products add up
    // Each kind appears once in this list, however many copies are free.
    EXPECT_EQ(pool.GetAvailableMonsters(), (std::vector<MonsterModel*>{database->Find<MonsterModel>("Mon_Ghoul"),
                                                                       database->Find<MonsterModel>("Mon_Wisp")}));

    EXPECT_TRUE(pool.Contains(MonsterTraits::None, MonsterTraits::None));
    EXPECT_TRUE(pool.Contains(MonsterTraits::Undead, MonsterTraits::Incorporeal));
    EXPECT_FALSE(pool.Contains(MonsterTraits::Undead, MonsterTraits::Humanoid));
    // UseAll takes all four ghouls. The single wisp goes with the first Use, and the second finds
    // none and leaves the count at 0, so no monster is free afterwards.
    pool.UseAll(ghoul);
    pool.Use(wisp);
    pool.Use(wisp);
    EXPECT_EQ(pool.GetAvailableCount(wisp), 0);
    EXPECT_FALSE(pool.Contains(MonsterTraits::None, MonsterTraits::None));
    EXPECT_EQ(pool.GetMonster(2, true), nullptr);
    // The name lookup ignores case and, with false, still returns the wisp although no copy is
    // free.
    EXPECT_EQ(pool.GetMonster("mon_WISP", false), wisp);
    pool.Release(wisp);
    pool.Release(wisp);  // no more than Reset gave
    EXPECT_EQ(pool.GetAvailableCount(wisp), 1);
    MonsterModel stranger;
    // Releasing a model that Reset never counted, or null, must not create stock.
    pool.Release(&stranger);
    pool.Release(nullptr);
    EXPECT_EQ(pool.GetAvailableCount(&stranger), 0);
}

TEST_F(CollectionTest, StartingItemsKeepTheirInvariants) {
    Start(MakeDatabase(kTinyDatabase));
    Scenario& scenario = *database->GetScenario(1);
    // The null member checks that gaps in the party are skipped.
    const std::vector<InvestigatorModel*> party{database->Find<InvestigatorModel>("Inv_A"), nullptr,
                                                database->Find<InvestigatorModel>("Inv_B")};
    const auto* knife = database->Find<ItemModel>("It_Knife");
    const auto* relic = database->Find<ItemModel>("It_Relic");
    const auto* bolt = database->Find<ItemModel>("It_Bolt");
    const auto* lamp = database->Find<ItemModel>("It_Lamp");
    const std::set<const ItemModel*> neverDrawn{database->Find<ItemModel>("It_Gun"), database->Find<ItemModel>("It_Rope")};
    std::shared_ptr<std::vector<ItemModel*>> previous;
    std::set<const ItemModel*> firstDraws;
    // Reset gives every round the same full pool, so the rounds differ only by seed, and the seed
    // is printed on failure to make a round repeatable.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        VorDBManager::CollectionManager()->Reset();
        const auto items = scenario.GenerateStartingItems(party);
        // Fixed first (the scenario's, then the investigators'); the pool left is the spell and the
        // lamp. The three draws (non-unique, common, spell) take both, in either order, never twice.
        ASSERT_EQ(items.size(), 4u) << seed;
        EXPECT_EQ(items[0], knife);
        EXPECT_EQ(items[1], relic);
        // Compared as sets because the order depends on the seed. A set also merges duplicates, so
        // drawing one item twice would leave a single element and fail.
        EXPECT_EQ((std::set<const ItemModel*>{items[2], items[3]}), (std::set<const ItemModel*>{bolt, lamp})) << seed;
        firstDraws.insert(items[2]);
        for (const ItemModel* item : items) EXPECT_FALSE(neverDrawn.contains(item));
        ASSERT_TRUE(scenario.GeneratedStartingItems);
        EXPECT_EQ(*scenario.GeneratedStartingItems, items);
        // The shared pointer keeps the earlier list alive after the scenario has moved on to a new
        // one, so it can still be inspected. In the first round there is none.
        if (previous) EXPECT_TRUE(previous->empty());  // the list handed out before is emptied
        previous = scenario.GeneratedStartingItems;
    }
    EXPECT_EQ(firstDraws.size(), 2u);  // the seeds reach both orders
    // A fixed item without a free copy still comes first.
    UserCollectionManager::SetProductQuantity(Product("QUV20"), 0);
    VorDBManager::CollectionManager()->Reset();
    const auto bare = scenario.GenerateStartingItems({});
    // An empty party brings no relic and an empty pool allows no draws, so the scenario's own
    // knife is all that remains.
    EXPECT_EQ(bare, std::vector<ItemModel*>{database->Find<ItemModel>("It_Knife")});
}

}  // namespace
}  // namespace vortest
