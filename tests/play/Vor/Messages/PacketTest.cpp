// Message packets: counting the placeholders, every insert kind's text and compact record (the
// rebuild from the record reads as the live text, failures included), draws that do not repeat
// while the party lasts, and the "_ALT" text of a female investigator.

#include <functional>
#include <set>

#include "tests/play/Vor/Messages/MessageFixture.h"

namespace msgtest {
namespace {

using Filter = LocalizationFilterType;
using Insert = Vor_LocalizationPacket::PacketInsert;

class PacketTest : public MessageFixture {};

/// Packets read as fields of a described record, the way an action's packets are.
struct PacketHolder {
    // Ties the JSON names to the members. The reading test fills "plain" from a bare string and
    // "full" from an object.
    static void Describe(engine::assets::TypeBuilder<PacketHolder>& t) {
        t.Field("plain", &PacketHolder::plain).Field("full", &PacketHolder::full);
    }
    Vor_LocalizationPacket plain, full;
};

// Only Inserts[0] gets a value, 4, so the expected text shows which slot each placeholder reads.
TEST_F(PacketTest, CountingAndFormattingFollowThePlaceholders) {
    struct Case {
        const char* key;
        int count;
        const char* shown;
        const char* check;  // the authoring check's message, "" when valid
        bool formatError;
    };
    // The count is of different indexes, not of placeholders: MSG_TWICE uses {0} twice and counts
    // 1. MSG_ONE_ALONE also counts 1, so only slot 0 is drawn while {1} reads the unused slot 1,
    // leaving a gap in the text. MSG_FIVE_BAD counts 2, but index 5 has no slot, so formatting
    // fails and the bare key is shown.
    const Case cases[] = {
        {"MSG_PLAIN", 0, "The gate is open.", "", false},
        {"MSG_TWICE", 1, "4 and 4 again.", "", false},
        {"MSG_WIDE", 1, "4 and 4", "", false},  // a width or format part asks for nothing
        {"MSG_ONE_ALONE", 1, "Only  here.", "Invalid Index detected. Argument indexing starts at 0.", false},
        {"MSG_SIX", 6, "MSG_SIX", "Cannot have more than 5 unique arguments!", false},
        {"MSG_FIVE_BAD", 2, "MSG_FIVE_BAD", "Invalid Index detected. Index must be less than 5", true},
        {"MSG_NEGATIVE", 1, "MSG_NEGATIVE", "Invalid Index detected. Index must be greater than 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The error count below covers the whole log, so the previous case's error must go first.
        host.log().Clear();
        Vor_LocalizationPacket packet = Packet(c.key, Filter::Variable_Int);
        packet.Inserts[0].VariableInt = 4;
        EXPECT_EQ(packet.ResolveLocalization(), c.shown);
        EXPECT_EQ(packet.UniqueArgCount(), c.count);
        std::string message;
        EXPECT_EQ(packet.IsValid(message), std::string(c.check).empty());
        EXPECT_EQ(message, c.check);
        // Six placeholders also show the bare key but log no error, unlike an index out of range.
        EXPECT_EQ(host.log().Count(engine::LogType::Error), c.formatError ? 1u : 0u);
        // Only the inserts below the count are drawn; six placeholders draw none.
        for (int i = 0; i < Vor_LocalizationPacket::kMaxInserts; ++i)
            EXPECT_EQ(packet.Inserts[i].IsUsed, i < c.count && c.count <= 5) << i;
    }
}

// Each case resolves a packet once, then rebuilds the text from the packet and from its record
// alone. All three texts must agree, since a loaded log has only the record to work from.
TEST_F(PacketTest, EveryKindShowsTheRebuildOfItsRecord) {
    struct Case {
        const char* what;
        Filter filter;
        // May be null when the case needs no preparation.
        std::function<void(Insert&)> setUp;
        const char* shown;
        // In the order filter, number, string, extra. For most kinds a number of -1 marks a failed
        // insert, whose string is then the fallback text itself and not a key. A bool without a
        // variable is no failure: it records 0 and reads as false.
        PacketInsertRecord record;
    };
    // A reference to the installed registries, so what a setUp assigns is what the packet calls.
    // The setUps run inside the loop, one case at a time.
    PacketRegistries& registries = PacketRegistries::Installed();
    int spawnedItems = 0;
    const Case cases[] = {
        {"a random investigator of a party of one", Filter::RandomInvestigator,
         [&](Insert&) { SetParty({bram.get()}); }, "Value: Bram.", {0, 0, "", 0}},
        {"a random investigator without a party", Filter::RandomInvestigator, [&](Insert&) { SetParty({}); },
         "Value: (Random Investigator).", {0, -1, "(Random Investigator)", 0}},
        {"the current item", Filter::MostRecentItem,
         [&](Insert&) { registries.MostRecentItemName = [] { return std::optional<std::string>("ITEM_LAMP"); }; },
         "Value: Storm Lantern.", {1, 0, "ITEM_LAMP", 0}},
        {"no current item spawns a random one", Filter::MostRecentItem,
         [&](Insert&) {
             // An empty optional means there is no current item, which sends the packet on to
             // SpawnRandomItem.
             registries.MostRecentItemName = [] { return std::optional<std::string>(); };
             registries.SpawnRandomItem = [&](ItemFilter, ItemTraits, ItemTraits) {
                 ++spawnedItems;
                 return std::optional<std::string>("ITEM_LAMP");
             };
         },
         "Value: Storm Lantern.", {1, 0, "ITEM_LAMP", 0}},
        {"a random item before the items exist", Filter::RandomItem, nullptr, "Value: (Random Item).",
         {2, -1, "(Random Item)", 0}},
        {"the most recent monster before the monsters exist", Filter::MostRecentMonster, nullptr,
         "Value: (Most Recent Monster).", {3, -1, "(Most Recent Monster)", 0}},
        {"a random monster", Filter::RandomMonster,
         [&](Insert&) {
             // The function returns the monster's key. The record keeps that key, so the name can
             // be looked up again in another language.
             registries.SpawnRandomMonster = [](Vor_SpawnPoint*, MonsterTraits, MonsterTraits, engine::GameObject**) {
                 return std::optional<std::string>("MONSTER_CROW");
             };
         },
         "Value: Blightcrow.", {4, 0, "MONSTER_CROW", 0}},
        {"a tile when none was revealed", Filter::RandomTile, nullptr, "Value: (Random Tile).",
         {5, -1, "(Random Tile)", 0}},
        {"a room when none was flared", Filter::RandomRoom, nullptr, "Value: (Random Room).",
         {6, -1, "(Random Room)", 0}},
        {"a bool without a variable", Filter::Variable_Bool, nullptr, "Value: false.", {7, 0, "", 0}},
        {"a true bool", Filter::Variable_Bool, [](Insert& i) { i.VariableBool = true; }, "Value: true.", {7, 1, "", 0}},
        {"an int with a delta", Filter::Variable_Int,
         [](Insert& i) {
             // Value and delta are recorded apart: the record holds 3 and -1, and each rebuild
             // adds them to show 2.
             i.VariableInt = 3;
             i.Delta = -1;
         },
         "Value: 2.", {8, 3, "", -1}},
        {"an int without a variable", Filter::Variable_Int, nullptr, "Value: (Variable Int).",
         {8, -1, "(Variable Int)", 0}},
        {"the player count with a delta", Filter::PlayerCount, [](Insert& i) { i.Delta = 1; }, "Value: 4.",
         {9, 3, "", 1}},
        {"a weighted key skips an option without a key", Filter::RandomLocalizationKey,
         [](Insert& i) { i.LocalizationOptions = {{5.0f, ""}, {1.0f, "OPT_CELLAR"}}; }, "Value: the cellar.",
         {10, 0, "OPT_CELLAR", 0}},
        {"a weighted key without options", Filter::RandomLocalizationKey, nullptr,
         "Value: (Random Localization Key).", {10, -1, "(Random Localization Key)", 0}},
        {"a specific key", Filter::SpecificLocalizationKey,
         [](Insert& i) { i.SpecificLocalizationKey = LocalizationPacket("OPT_CELLAR"); }, "Value: the cellar.",
         {11, 0, "OPT_CELLAR", 0}},
        {"no specific key", Filter::SpecificLocalizationKey, nullptr, "Value: (Specific Localization Key).",
         {11, -1, "(Specific Localization Key)", 0}},
        {"a string key", Filter::Variable_String, [](Insert& i) { i.VariableString = std::string("OPT_CELLAR"); },
         "Value: the cellar.", {12, 0, "OPT_CELLAR", 0}},
        {"no string", Filter::Variable_String, nullptr, "Value: .", {12, -1, "", 0}},
        {"an investigator by id", Filter::SpecificInvestigatorId, [](Insert& i) { i.VariableInt = 7; },
         "Value: Cora.", {13, 7, "", 0}},
        {"an id not in the party", Filter::SpecificInvestigatorId, [](Insert& i) { i.VariableInt = 99; },
         "Value: .", {13, -1, "", 0}},
        {"an unknown kind", static_cast<Filter>(42), nullptr, "Value: .", {42, -1, "", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vor_LocalizationPacket packet = Packet("MSG_ONE", c.filter);
        // Must come before ResolveLocalization, which reads the insert, the party and the
        // registries.
        if (c.setUp) c.setUp(packet.Inserts[0]);
        EXPECT_EQ(packet.ResolveLocalization(), c.shown);
        const PacketInsertRecord r = packet.Inserts[0].Record();
        EXPECT_EQ(r.Filter, c.record.Filter);
        EXPECT_EQ(r.IntData, c.record.IntData);
        EXPECT_EQ(r.StringData, c.record.StringData);
        EXPECT_EQ(r.ExtraData, c.record.ExtraData);
        // What the log and a label rebuild reads as the message did.
        EXPECT_EQ(packet.Relocalize(), c.shown);
        EXPECT_EQ(Vor_LocalizationPacket::RebuildText("MSG_ONE", 1, std::vector{r}, false), c.shown);
        // Some cases replace the party or install functions. The player count case needs all three
        // investigators back to show 3 + 1 = 4, and the fallback cases need empty registries.
        SetParty({abel.get(), bram.get(), cora.get()});
        registries = {};
    }
    // Only one case spawns an item, and it is resolved once and rebuilt twice. A count above 1
    // would mean that a rebuild draws again.
    EXPECT_EQ(spawnedItems, 1);
}

TEST_F(PacketTest, DrawsNameEveryoneOnceWhileThePartyLastsAndAFemaleDrawTakesTheAltText) {
    SetParty({abel.get(), bram.get()});
    // The draw is random, so either order is accepted. Repeating it gives a wrongly repeated name
    // many chances to show.
    for (int round = 0; round < 20; ++round) {
        Vor_LocalizationPacket packet = Packet("MSG_TWO_INV", Filter::RandomInvestigator);
        const std::string shown = packet.ResolveLocalization();
        EXPECT_TRUE(shown == "Abel and Bram run." || shown == "Bram and Abel run.") << shown;
    }
    // Two placeholders but one investigator: once everyone has been named, the draw starts over
    // instead of leaving the second one blank.
    SetParty({abel.get()});
    EXPECT_EQ(Packet("MSG_TWO_INV", Filter::RandomInvestigator).ResolveLocalization(), "Abel and Abel run.");

    // With Cora alone in the party the random draw is certain to pick her.
    SetParty({cora.get()});
    Vor_LocalizationPacket female = Packet("MSG_INV", Filter::RandomInvestigator);
    EXPECT_EQ(female.ResolveLocalization(), "Cora hears her own noise.");
    EXPECT_EQ(female.Inserts[0].Gender, InvestigatorGender::Female);
    // This 1 goes into the record's last field, which is how a message loaded from the log still
    // gets the "_ALT" text.
    EXPECT_EQ(female.Inserts[0].CompressedExtraData, 1);
    // The same investigator named by id keeps the plain text.
    Vor_LocalizationPacket byId = Packet("MSG_INV", Filter::SpecificInvestigatorId);
    byId.Inserts[0].VariableInt = 7;
    EXPECT_EQ(byId.ResolveLocalization(), "Cora hears a noise.");
}

// Copying, switching language and rebuilding must all work from the item already drawn, or a label
// would name a different item from the one spawned.
TEST_F(PacketTest, ALabelReRendersTheMessageInTheNewLanguageWithoutDrawing) {
    int spawned = 0;
    // The function refers to the local counter. The fixture's destructor replaces the registries,
    // so it is not left installed for the next test.
    PacketRegistries::Installed().SpawnRandomItem = [&](ItemFilter, ItemTraits, ItemTraits) {
        ++spawned;
        return std::optional<std::string>("ITEM_LAMP");
    };
    Vor_LocalizationPacket packet = Packet("MSG_ONE", Filter::RandomItem);
    ASSERT_EQ(packet.ResolveLocalization(), "Value: Storm Lantern.");
    // Cloned while the language is still English, so the copy carries the English text along with
    // the drawn key.
    const std::unique_ptr<Qor::Common::ILocalizedMessage> copy = packet.Clone();
    French();
    EXPECT_EQ(copy->Relocalize(), "Valeur : Lanterne tempête.");
    // Relocalize returns the new text without storing it, so the copy's own value is still the
    // English one.
    EXPECT_EQ(copy->LocalizedValue(), "Value: Storm Lantern.");
    EXPECT_EQ(copy->Key(), "MSG_ONE");
    EXPECT_EQ(spawned, 1);
}

TEST_F(PacketTest, MachineFilesAuthorAKeyOrAKeyWithInserts) {
    const auto json = engine::assets::Json::parse(R"({"plain": "MSG_PLAIN",
        "full": {"Key": "MSG_ONE", "Inserts": [{"Filter": "Variable_Int", "VariableInt": 3, "Delta": 2}]}})");
    PacketHolder holder;
    engine::assets::ReadContext ctx("packets.json", true);
    engine::assets::ValueTraits<PacketHolder>::Read(ctx, json, holder);
    EXPECT_TRUE(ctx.ok()) << (ctx.ok() ? "" : ctx.errors().front().ToString());
    EXPECT_EQ(holder.plain.ResolveLocalization(), "The gate is open.");
    // The variable and the delta both come from the file: 3 + 2 = 5.
    EXPECT_EQ(holder.full.ResolveLocalization(), "Value: 5.");
    // The file lists one insert, so the second slot keeps its default filter.
    EXPECT_EQ(holder.full.Inserts[1].Filter, Filter::RandomInvestigator);
}

}  // namespace
}  // namespace msgtest
