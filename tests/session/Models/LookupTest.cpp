/*
 * Checks the small queries on content records: finding them by name, id or language code, drawing
 * puzzles at random, comparing them, and deriving paths and trait tests. Database queries run on
 * short JSON texts that hold just the entries a rule needs, null slots included. The remaining
 * tests build records directly and need no database. Several use a table of cases, so a failure
 * names the case that broke.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/session/Models/ContentFixture.h"

namespace vortest {
namespace {

TEST(LookupTest, NameLookupsFollowTheirCaseRules) {
    engine::testing::HeadlessWorld world;
    auto db = MakeDatabase(R"({"type": "VorDatabase",
      "_rooms": [{"name": "R1", "_id": 1, "Name": "ROOM_STRASSE"}],
      "_scenarios": [{"name": "S1", "_id": 1, "Name": "SC_ONE", "_variants": [{"name": "Shared_v1"}]},
                     {"name": "S2", "_id": 2, "Name": "SC_TWO", "_variants": [null, {"name": "Two_v1"}]}]})");
    ASSERT_TRUE(db);
    const Scenario* one = db->GetScenario(1);
    const Scenario* two = db->GetScenario(2);
    struct Case {
        const char* what;
        const void* got;
        const void* want;
    };
    // Results are held as untyped pointers so that one table can cover scenarios, variants and
    // rooms; each check is about identity, not equal content. Slot 0 of the second scenario's
    // variants is null, so finding Two_v1 at index 1 also shows that the search steps over null
    // entries.
    const Case cases[] = {
        {"scenario key, other case", db->GetScenarioByName("sc_two"), two},
        {"scene name is exact", db->GetScenarioBySceneName("two_V1"), nullptr},
        {"scene name", db->GetScenarioBySceneName("Two_v1"), two},
        {"variant ignores case", db->GetVariantByName("two_V1"), two->Variants()[1].get()},
        {"first scenario's variant", db->GetVariantByName("SHARED_V1"), one->Variants()[0].get()},
        // Case folding, not lower-casing: the sharp s folds to "ss".
        {"room key folded", db->GetRoomByName("room_straße"), db->GetRoomById(1)},
        {"no such room", db->GetRoomByName("ROOM"), nullptr},
        {"no such id", db->GetScenario(3), nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(LookupTest, LanguageCodes) {
    Scenario::LanguageSupport support;
    support.Czech = true;
    support.French = true;
    const std::pair<const char*, bool> cases[] = {{"en", true}, {"EN", true},   {"fr", true},    {"Fr", true},
                                                  {"cz", true}, {"CZ", true},   {"cs", false},   {"de", false},
                                                  {"en-US", false}, {"", false}, {"english", false}};
    // Only Czech and French are switched on for text, and no audio language is set. English passes
    // both tests all the same, while Czech answers to "cz" and not to "cs".
    Scenario scenario;
    scenario.SetTextLanguagesSupported(support);
    for (const auto& [code, supported] : cases) {
        EXPECT_EQ(scenario.IsLanguageTextSupported(code), supported) << code;
        EXPECT_EQ(scenario.IsLanguageAudioSupported(code), std::string_view(code) == "en" || std::string_view(code) == "EN")
            << code;
    }
    EXPECT_FALSE(Scenario::IsLanguageSupported(support, "EN"));  // the static test is exact
}

TEST(LookupTest, PuzzlePicksKeepTheSizeAndPreferTheRange) {
    engine::testing::HeadlessWorld world;
    auto db = MakeDatabase(R"({"type": "VorDatabase",
      "_puzzlesSlide": [{"name": "S_easy", "Size": "Puzzle3x3", "Difficulty": 1},
                        {"name": "S_hard", "Size": "Puzzle3x3", "Difficulty": 5},
                        {"name": "S_wide", "Size": "Puzzle4x2", "Difficulty": 3}, null],
      "_puzzlesLock": [null, {"name": "L_mid", "Difficulty": 3}, {"name": "L_top", "Difficulty": 9}],
      "_puzzlesTower": []})");
    ASSERT_TRUE(db);
    using Size = Qor::Vor::PicturePuzzleManagerBase::PicturePuzzleType;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Seeding on each pass makes the draws repeatable, and twenty seeds give a wrong candidate
        // many chances to turn up.
        engine::Random::InitState(seed);
        // Range 4 to 6 leaves S_hard (difficulty 5) as the sole 3x3 layout. Range 3 to 3 matches
        // only S_wide, which has the wrong size, so that draw falls back to either 3x3 layout.
        EXPECT_EQ(db->GetRandomSlidePuzzle(Size::Puzzle3x3, 4, 6)->name(), "S_hard");
        // Out of range: still of that size, never the other size.
        EXPECT_NE(db->GetRandomSlidePuzzle(Size::Puzzle3x3, 3, 3)->Size, Size::Puzzle4x2);
        // No layout has this size, so even the widest range gives null: the fallback gives up the
        // difficulty but not the size.
        EXPECT_EQ(db->GetRandomSlidePuzzle(Size::Puzzle3x2, 0, 9), nullptr);
        // L_top has difficulty 9, so the upper bound is inclusive.
        EXPECT_EQ(db->GetRandomLockPuzzle(8, 9)->name(), "L_top");
        // Nothing in range: any layout, never the null entry.
        EXPECT_NE(db->GetRandomLockPuzzle(20, 30), nullptr);
        EXPECT_EQ(db->GetRandomPipePuzzle(0, 9), nullptr);
    }
    // Counts need an exact difficulty as well as the size: S_hard is the one 3x3 layout at 5, and
    // S_wide is at 3, hence the 0 on the next line.
    EXPECT_EQ(db->GetSlidePuzzleCountofSize(Size::Puzzle3x3, 5), 1);
    EXPECT_EQ(db->GetSlidePuzzleCountofSize(Size::Puzzle4x2, 5), 0);
    EXPECT_EQ(db->GetLockPuzzleCountofDifficulty(3), 1);
    EXPECT_EQ(db->GetTowerPuzzleCountofDifficulty(3), 0);  // an empty array
    EXPECT_EQ(db->GetPipePuzzleCountofDifficulty(3), -1);  // no array
}

TEST(LookupTest, PacketAndMonsterTypeEquality) {
    // Keys compare with case, two packets without a key are equal, and equal packets must share a
    // hash code.
    const LocalizationPacket a("A"), a2("A"), lower("a"), none, none2;
    EXPECT_TRUE(a == a2);
    EXPECT_EQ(a.GetHashCode(), a2.GetHashCode());
    EXPECT_FALSE(a == lower);
    EXPECT_TRUE(none == none2);
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(a.ToString(), "[LocalizationPacket]: Key: A");
    EXPECT_EQ(LocalizationPacket::DefaultPacket().Key, "TODO");

    // Types compare by name, so two separate objects called Ghoul are equal and hash alike. Same
    // also accepts two nulls, which a member call could not do.
    MonsterType ghoul, ghoulCopy, wisp, unnamed;
    ghoul.setName("Ghoul");
    ghoulCopy.setName("Ghoul");
    wisp.setName("Wisp");
    EXPECT_TRUE(ghoul == ghoulCopy);
    EXPECT_EQ(ghoul.GetHashCode(), ghoulCopy.GetHashCode());
    EXPECT_FALSE(ghoul.Equals(&wisp));
    EXPECT_FALSE(ghoul.Equals(nullptr));
    EXPECT_TRUE(MonsterType::Same(nullptr, nullptr));
    EXPECT_EQ(unnamed.GetHashCode(), 0u);
}

TEST(LookupTest, DerivedPathsAndTraits) {
    ProductModel product;
    product.ProductCode = "X1";
    const std::pair<ProductLine, std::optional<std::string>> lines[] = {
        {ProductLine::Vorrowmere1stEd, "Textures/CollectionManager/Product_BoardGame/X1"},
        {ProductLine::Vorrowmere2ndEd, "Textures/CollectionManager/Product_BoardGame/X1"},
        {ProductLine::Figures, "Textures/CollectionManager/Product_Figures/X1_main"},
        {static_cast<ProductLine>(7), std::nullopt}};
    // One product is reused and only its line changes. Both board game lines share a folder,
    // Figures adds "_main" to the code, and the value 7, which belongs to no known line, yields no
    // path instead of a default one.
    for (const auto& [line, path] : lines) {
        product.Line = line;
        EXPECT_EQ(product.ImagePath(), path);
    }
    InvestigatorModel investigator;
    investigator.setName("Inv_A");
    EXPECT_EQ(investigator.ImagePath(), "Textures/Investigators/OvalPortraits/Oval_Inv_A");
    EXPECT_EQ(investigator.IconPath(), "Textures/Investigators/CirclePortraits/Circle_Inv_A");
    MonsterModel monster;
    monster.setName("Mon");
    EXPECT_EQ(monster.ImagePath(), "Textures/Monsters/Mon");
    TileModel tile;
    tile.setName("Tile");
    EXPECT_EQ(tile.ImagePath(), "Assets/Textures/Tiles/Tile.png");

    // The base address is static, so it is replaced again once checked, or later tests would see
    // this one.
    ProductModel::SetStoreBaseAddress("https://store.test/");
    EXPECT_EQ(ProductModel::STORE_PATH(), "https://store.test/products/");
    ProductModel::SetStoreBaseAddress("");

    ItemModel item;
    item.Traits = ItemTraits::Weapon | ItemTraits::Tool;
    // An empty mask is the edge case: the item has all of no traits, but not any of them. With
    // Weapon and Book asked for, only Weapon is present, so "all" fails and "any" holds.
    EXPECT_TRUE(item.HasAllTraits(ItemTraits::None));
    EXPECT_FALSE(item.HasAnyTraits(ItemTraits::None));
    EXPECT_TRUE(item.HasAllTraits(ItemTraits::Weapon));
    EXPECT_FALSE(item.HasAllTraits(ItemTraits::Weapon | ItemTraits::Book));
    EXPECT_TRUE(item.HasAnyTraits(ItemTraits::Weapon | ItemTraits::Book));
    InitialItemRandom draw;
    draw.IncludeTraits = ItemTraits::Weapon | ItemTraits::Tool;
    // The filter was not set, so this also fixes its default, along with the " | " between trait
    // names and "None" for an empty mask.
    EXPECT_EQ(draw.ToString(), "Filter: Spells_And_Common_Items, Include: Weapon | Tool, Exclude: None");
}

TEST(LookupTest, ComparisonsRefuseOtherKinds) {
    InvestigatorModel investigator;
    ProductModel product;
    // A positive result places a record after null.
    EXPECT_EQ(investigator.CompareTo(nullptr), 1);
    try {
        (void)investigator.CompareTo(&product);
        // Reached only if the comparison returns. An exception of another type is not caught here
        // and fails the test too.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Argument is not an Investigator Model cannot compare.");
    }
    try {
        (void)product.CompareTo(&investigator);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Argument is not an ProductModel cannot compare.");
    }
}

}  // namespace
}  // namespace vortest
