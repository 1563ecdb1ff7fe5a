// The wizard's rules on small databases: which variants the collection allows and the draw among
// them, the order of the starting items, and the scenario grid's six sorts.

#include <map>
#include <set>

#include "frontend/Setup/ScenarioSort.h"
#include "tests/frontend/Setup/SetupWorld.h"

namespace setup_test {
namespace {

// These tests never call Open: they ask the static rule functions and the database directly, so
// Start is all the set-up they need.
class SetupRules : public SetupWorld {};

// Assigning db.scenarios replaces the scenario that CoreWith put in, so the list under test is
// exactly the four variants below.
TEST_F(SetupRules, PossibleVariantsAreThoseWhoseProductsAreAllOwnedEquivalentsCounted) {
    DatabaseRec db = CoreWith({"Inv_A"});
    db.products.push_back({.code = "QUV06"});
    db.products.push_back({.code = "QUV09"});
    // The link is written on one side: QUV22 names QUV22B as its equivalent, and QUV22B names
    // nothing. Owning QUV22B alone must still satisfy a requirement for QUV22.
    db.products.push_back({.code = "QUV22", .line = "Figures", .equivalents = {"QUV22B"}});
    db.products.push_back({.code = "QUV22B", .line = "Figures"});
    db.scenarios = {{.name = "Sc",
                     .variants = {{.name = "V_none"},
                                  {.name = "V_owned", .requires_ = {"Product_QUV06"}},
                                  {.name = "V_missing", .requires_ = {"Product_QUV06", "Product_QUV09"}},
                                  {.name = "V_equivalent", .requires_ = {"Product_QUV22"}}}}};
    Start(db);
    Own("QUV06");
    Own("QUV22B");  // an equivalent of QUV22
    std::vector<std::string> possible;
    for (ScenarioVariant* v : SetupViewController::FindPossibleVariants(ScenarioNamed("Sc"))) possible.push_back(v->name());
    // V_missing drops out because one owned product, QUV06, does not make up for the absent QUV09.
    // The comparison also fixes the order, which is that of the records.
    EXPECT_EQ(possible, (std::vector<std::string>{"V_none", "V_owned", "V_equivalent"}));
    EXPECT_TRUE(SetupViewController::FindPossibleVariants(nullptr).empty());
}

TEST_F(SetupRules, TheVariantIsDrawnAmongThePossibleOnesUnlessOneWasChosen) {
    DatabaseRec db = CoreWith({"Inv_A"});
    db.products.push_back({.code = "QUV06"});
    // QUV06 is in the database but is not marked as owned, so "Single" has one possible variant
    // left and any draw from it must give "Only".
    db.scenarios = {{.name = "Single", .variants = {{.name = "Only"}, {.name = "Locked", .requires_ = {"Product_QUV06"}}}},
                    {.name = "Three", .variants = {{.name = "T1"}, {.name = "T2"}, {.name = "T3"}}}};
    Start(db);
    // A fixed seed makes the sixty draws the same on every run, so the count below cannot fail by
    // chance.
    engine::Random::InitState(30);
    // A variant carrying this special name stands for the random choice. It belongs to no scenario
    // and is recognised without being in the list of variants.
    ScenarioVariant random(SetupViewController::kRandomVariantName);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 60; ++i) {
        // Odd rounds pass the random placeholder and even rounds pass null. Both must lead to a
        // draw among the possible variants.
        EXPECT_EQ(SetupViewController::ChooseVariant(ScenarioNamed("Single"), i % 2 ? &random : nullptr)->name(), "Only");
        ++drawn[SetupViewController::ChooseVariant(ScenarioNamed("Three"), &random)->name()];
    }
    EXPECT_EQ(drawn.size(), 3u) << "every possible variant comes up";
    // Index 1 is T2. An explicit choice must come back as the same pointer, with no draw in
    // between.
    ScenarioVariant* chosen = ScenarioNamed("Three")->Variants()[1].get();
    EXPECT_EQ(SetupViewController::ChooseVariant(ScenarioNamed("Three"), chosen), chosen);
}

TEST_F(SetupRules, StartingItemsSortByTypeThenNamedBeforeUnnamedThenLocalizedName) {
    // "Nameless" gets no title key at all, and it is left out of the titles below. "axe" and "Axe"
    // differ in case alone, which isolates that rule.
    DatabaseRec db = CoreWith({"Inv_A"}, {{.name = "Rope"},
                                          {.name = "axe"},
                                          {.name = "Axe"},
                                          {.name = "Ward", .type = "Spell"},
                                          {.name = "Relic", .type = "Unique"},
                                          {.name = "Nameless", .named = false},
                                          {.name = "Eclair"}});
    Start(db);
    Titles({{"Rope", "Rope"}, {"axe", "axe"}, {"Axe", "Axe"}, {"Ward", "Ward"}, {"Relic", "Relic"}, {"Eclair", "Éclair"}});
    auto item = [&](const char* name) { return database->Find<ItemModel>(name); };
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // The last two rows tell a language-aware comparison from one by bytes. By bytes "Axe" would
    // precede "axe", since A is 0x41 and a is 0x61, and "Éclair" would follow "Rope", since its
    // first UTF-8 byte 0xC3 is above R at 0x52. The table expects the opposite in both.
    const Case cases[] = {
        {"Relic", "Rope", 1},        // Unique after Common
        {"Ward", "Relic", -1},       // Spell before Unique
        {"Nameless", "Rope", 1},     // unnamed after named
        {"Nameless", "Nameless", 0},
        {"Rope", nullptr, -1},       // null after every item
        {nullptr, nullptr, 0},
        {"axe", "Axe", -1},          // case-sensitive: lower case first in English
        {"Eclair", "Rope", -1},      // culture-aware: É sorts with E
    };
    // Reduces a result to -1, 0 or 1, because the sign of a comparison matters and its size does
    // not. For 7 this gives 1 - 0 = 1, for -3 it gives 0 - 1 = -1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "null") + " vs " + (c.b ? c.b : "null"));
        const ItemModel* a = c.a ? item(c.a) : nullptr;
        const ItemModel* b = c.b ? item(c.b) : nullptr;
        EXPECT_EQ(sign(SetupStartingItems::ComparisonStartingItems(a, b)), c.sign);
        // Swapping the arguments must flip the sign. A sort relies on this, and it also covers
        // null on the left, which the table lists on the right.
        EXPECT_EQ(sign(SetupStartingItems::ComparisonStartingItems(b, a)), -c.sign);
    }
}

TEST_F(SetupRules, TheGridsSortsOrderByTheirKeysThenByName) {
    DatabaseRec db = CoreWith({"Inv_A"});
    // Long and Mid share their difficulty and shortest time, so their longest time or name must
    // part them. Wide and Twin share every key, which leaves the title to decide.
    db.scenarios = {{.name = "Long", .difficulty = 4, .minDuration = 60, .maxDuration = 120, .variants = {{.name = "a"}}},
                    {.name = "Mid", .difficulty = 4, .minDuration = 60, .maxDuration = 90, .variants = {{.name = "b"}}},
                    {.name = "Wide", .difficulty = 1, .minDuration = 45, .maxDuration = 180, .variants = {{.name = "c"}}},
                    {.name = "Twin", .difficulty = 1, .minDuration = 45, .maxDuration = 180, .variants = {{.name = "d"}}}};
    Start(db);
    Titles({{"Long", "Bramble Long"}, {"Mid", "Ashen Mid"}, {"Wide", "Cold Wide"}, {"Twin", "Ashen Twin"}});
    struct Case {
        SortFilter filter;
        std::vector<std::string> order;
    };
    // Time is compared by the shortest duration first: with the longest first, 60-90 still comes
    // before 45-180 although 180 is the larger maximum. Equal keys fall back to the title in
    // ascending order in both directions, so "Ashen Twin" precedes "Cold Wide" in the high and the
    // low sorts alike.
    const Case cases[] = {
        {SortFilter::Alphabetical, {"Mid", "Twin", "Long", "Wide"}},
        {SortFilter::DifficultyHighFirst, {"Mid", "Long", "Twin", "Wide"}},  // two of level 4: by name
        {SortFilter::DifficultyLowFirst, {"Twin", "Wide", "Mid", "Long"}},
        {SortFilter::TimeHighFirst, {"Long", "Mid", "Twin", "Wide"}},  // 60-120, 60-90, then the 45-180 pair by name
        {SortFilter::TimeLowFirst, {"Twin", "Wide", "Mid", "Long"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SortFilterKey(c.filter)));
        std::vector<Scenario*> list = database->GetAvailableScenarios(false);
        // std::sort needs a strict order, so just a negative result counts as "before". It may
        // shuffle equal elements, but the titles all differ and leave no ties in these five sorts.
        std::sort(list.begin(), list.end(), [&](const Scenario* a, const Scenario* b) { return CompareScenarios(c.filter, *a, *b) < 0; });
        EXPECT_EQ(Names(list), c.order);
        // The popup works with text keys, so a key must lead back to the sort it was made from.
        EXPECT_EQ(SortFilterOfKey(SortFilterKey(c.filter)), c.filter);
    }
    // Release treats these two as equal and so gives them no order of its own. That is why it has
    // no row in the table, where std::sort could put equals in any order.
    EXPECT_EQ(CompareScenarios(SortFilter::Release, *ScenarioNamed("Long"), *ScenarioNamed("Mid")), 0);
    EXPECT_EQ(SortFilterOfKey("UI_SORT_SOMETHING"), std::nullopt);
}

}  // namespace
}  // namespace setup_test
