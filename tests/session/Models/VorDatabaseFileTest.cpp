/*
 * Loads whole database texts and checks what survives. The sample file must load without errors
 * and with its references resolved to records. A text with one bad entry still yields a database,
 * which keeps the fault in its list of load errors and logs it. Only text that is not a database
 * at all makes the load itself fail.
 */
#include <gtest/gtest.h>

#include "tests/session/Models/ContentFixture.h"

namespace vortest {
namespace {

// Turns the load errors into text, in their order, so that a test can compare the complete list at
// once.
std::vector<std::string> Errors(const VorDatabase& db) {
    std::vector<std::string> out;
    for (const auto& e : db.loadErrors()) out.push_back(e.ToString());
    return out;
}

TEST(VorDatabaseFileTest, SampleLoadsWholeAndResolved) {
    engine::testing::HeadlessWorld world;
    auto db = MakeDatabase(SampleDatabaseText(), "Database/VorDatabase.json");
    ASSERT_TRUE(db);
    // The message after << is evaluated only when the check fails, and then the list has at least
    // one element, so index 0 is valid.
    EXPECT_TRUE(db->loadErrors().empty()) << Errors(*db)[0];
    const Scenario* greyhallow = db->GetScenario(1);
    ASSERT_TRUE(greyhallow);
    EXPECT_EQ(greyhallow->NameKey(), "SCENARIO_GREYHALLOW");
    EXPECT_EQ(greyhallow->Abbreviation(), "GHO");
    EXPECT_EQ(greyhallow->PrologueCutscene, Cutscene::GHO_Prologue);
    EXPECT_EQ(db->GetVariantByName("Greyhallow_v1")->SceneName(), "Greyhallow_v1");
    const ProductModel* core = db->GetProductByCode("QUV20");
    ASSERT_TRUE(core);
    EXPECT_EQ(core->Investigators.size(), 4u);
    // Follows two references in a row, product to monster and monster to type, so both must have
    // been resolved.
    EXPECT_EQ(core->Monsters[0].monster->Type->name(), "MonsterType_Husk");
    EXPECT_EQ(core->Monsters[0].count, 3);
    EXPECT_EQ(db->Items().size(), 8u);
    EXPECT_EQ(db->Rooms().size(), 5u);
    EXPECT_EQ(db->MythosEventTypes().size(), 2u);
    EXPECT_EQ(db->GetMythosEventsForType(db->Find<MythosEventTypeModel>("MythosType_Blight")).size(), 3u);
    EXPECT_EQ(db->Find<ItemModel>("Item_PruningHook")->Traits,
              ItemTraits::Weapon | ItemTraits::BladedWeapon | ItemTraits::Outdoor);
}

// Each broken file: its one exact error, the faulty field null, every other record loaded.
TEST(VorDatabaseFileTest, BrokenFilesReportFileRecordAndFieldAndLoadTheRest) {
    engine::testing::HeadlessWorld world;
    // Valid records shared by the cases. Rope is checked after each load to prove that a fault
    // elsewhere did not cost it its place or its type.
    const std::string items =
        R"("_items": [{"name": "Knife", "_id": 1}, {"name": "Rope", "_id": 2, "Type": "Spell"}])";
    struct Case {
        std::string body;
        std::string error;
    };
    // Where a case adds an item, substr drops the closing "]" of the shared array so that one more
    // record can follow Rope. For the duplicate id, Lamp takes id 2 and the error must also name
    // Rope, which had it first.
    const Case cases[] = {
        {R"("_products": [{"name": "P", "ProductCode": "QUV20", "Items": [{"item": "Knif", "count": 1}]}], )" + items,
         "Db.json (object 'P', field 'Items[0].item'): unknown ItemModel 'Knif'"},
        {R"("_products": [{"name": "P", "ProductCode": "QUV20", "Investigators": ["Knife"]}], )" + items,
         "Db.json (object 'P', field 'Investigators[0]'): 'Knife' names a record of kind ItemModel, not InvestigatorModel"},
        {items.substr(0, items.size() - 1) + R"(, {"name": "Knife", "_id": 3}])",
         "Db.json (object 'Knife', field 'name'): duplicate ItemModel name 'Knife'"},
        {items.substr(0, items.size() - 1) + R"(, {"name": "Lamp", "_id": 2}])",
         "Db.json (object 'Lamp', field '_id'): duplicate ItemModel id 2 (also 'Rope')"},
        {items.substr(0, items.size() - 1) + R"(, {"name": "Lamp", "_id": 3, "Type": "Rare"}])",
         "Db.json (object 'Lamp', field 'Type'): unknown name 'Rare' for ItemType"},
        {items.substr(0, items.size() - 1) + R"(, {"name": "Lamp", "_id": 3, "Colour": "red"}])",
         "Db.json (object 'Lamp', field 'Colour'): unknown field"},
        {items + R"(, "_scenarios": [{"name": "S1", "_id": 1, "_variants": [{"name": "V"}]},
                                     {"name": "S2", "_id": 2, "_variants": [{"name": "V"}]}])",
         "Db.json (object 'S2', field '_variants[0].name'): duplicate ScenarioVariant name 'V'"},
        {items + R"(, "_gadgets": [])", "Db.json (field '_gadgets'): unknown field"},
    };
    for (const Case& c : cases) {
        auto db = MakeDatabase("{\"type\": \"VorDatabase\", " + c.body + "}", "Db.json");
        ASSERT_TRUE(db);
        // Comparing the complete list also catches a second error that follows from the first.
        EXPECT_EQ(Errors(*db), std::vector<std::string>{c.error}) << c.body;
        EXPECT_TRUE(world.log().Has(engine::LogType::Error, c.error)) << c.error;
        EXPECT_EQ(db->Find<ItemModel>("Rope")->Type, ItemType::Spell) << c.body;
        // Only the first two cases define this product. Its list must keep the entry whose name
        // could not be resolved, with a null pointer in it, so code that walks such lists has to
        // expect null.
        if (const ProductModel* p = db->GetProductByCode("QUV20")) {
            const bool nulled = (!p->Items.empty() && !p->Items[0].item) || (!p->Investigators.empty() && !p->Investigators[0]);
            EXPECT_TRUE(nulled) << c.body;
        }
    }
}

TEST(VorDatabaseFileTest, TextThatIsNoDatabaseFailsWhole) {
    // In turn: valid JSON that is not an object, an object of another type, and an object that is
    // cut off.
    for (const char* text : {"[1, 2]", R"({"type": "Skin"})", "{\"type\": \"VorDatabase\","}) {
        auto db = VorDatabase::FromText(text, "Db.json");
        EXPECT_FALSE(db.ok()) << text;
    }
}

}  // namespace
}  // namespace vortest
