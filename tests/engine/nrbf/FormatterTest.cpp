// Described records to streams and back: values, nulls, identity, subclasses, defaults.

#include <gtest/gtest.h>

#include "Helpers.h"
#include "SampleCheck.h"
#include "engine/nrbf/Formatter.h"

namespace {

using namespace Qor::Common;
using namespace Qor::Vor;
using engine::nrbf::Formatter;
using nrbf_test::formatter;
using Game = GameSerializer::SerializedGame;

// Both samples go out to bytes and back through the shared formatter(), and expectSample or
// expectSampleGameData then compares values, nulls and pointer identity.
TEST(NrbfFormatter, RoundTripKeepsValuesNullsSubclassesAndSharedReferences) {
    Game sample = nrbf_test::makeSample();
    // The sample's Loop is two links that point at each other, so reference counts alone cannot
    // free it. The guard is declared after sample and therefore runs first, while the game it
    // refers to still exists.
    nrbf_test::Released freeSample{sample};
    auto bytes = formatter().write(sample);
    ASSERT_TRUE(bytes.ok()) << bytes.error().describe();
    auto back = formatter().read<Game>(*bytes);
    ASSERT_TRUE(back.ok()) << back.error().describe();
    // The game read back has a cycle of its own to break. The ASSERT above must come first, since
    // *back exists only after a successful read.
    nrbf_test::Released freeBack{*back};
    nrbf_test::expectSample(*back);

    auto data = formatter().write(nrbf_test::makeSampleGameData());
    ASSERT_TRUE(data.ok());
    auto dataBack = formatter().read<GameDataModel>(*data);
    ASSERT_TRUE(dataBack.ok()) << dataBack.error().describe();
    nrbf_test::expectSampleGameData(*dataBack);
}

TEST(NrbfFormatter, DeepCopyIsIndependentAndKeepsInnerSharing) {
    Game sample = nrbf_test::makeSample();
    nrbf_test::Released freeSample{sample};
    auto copy = formatter().deepCopy(sample);
    ASSERT_TRUE(copy.ok()) << copy.error().describe();
    nrbf_test::Released freeCopy{*copy};
    nrbf_test::expectSample(*copy);
    // A different address shows that the record was copied and not merely shared.
    EXPECT_NE(copy->GlobalVariables, sample.GlobalVariables);
    copy->GlobalVariables->Name = "changed";
    EXPECT_EQ(sample.GlobalVariables->Name, "Scenario");
    // GlobalVariables and the first machine under this key are one record in the sample. The copy
    // must keep that link, so a rename made through one shows through the other.
    EXPECT_EQ((*copy->FSMSaveData.find("Board/Scenario"))[0]->Name, "changed");
}

// The same class as an older build described it: no SaveGUID, no ScenarioName.
struct OldGame {
    std::int64_t Timestamp = 0;
};
void describe(engine::nrbf::ClassDef<OldGame>& c) {
    // The name equals the one SerializedGame is stored under, which lets each struct read the
    // other's streams.
    c.name("Qor.Common.GameSerializer+SerializedGame").member("Timestamp", &OldGame::Timestamp);
}

TEST(NrbfFormatter, MembersMissingFromTheStoredRecordReadAsTypeDefaults) {
    // A Formatter of its own, because formatter() already ties this class name to Game.
    Formatter old;
    old.add<OldGame>();
    auto bytes = old.write(OldGame{99});
    ASSERT_TRUE(bytes.ok());
    auto back = formatter().read<Game>(*bytes);
    ASSERT_TRUE(back.ok()) << back.error().describe();
    EXPECT_EQ(back->Timestamp, 99);
    // Null, not the new-record defaults: this is how an old save is recognised.
    EXPECT_EQ(back->SaveGUID, std::nullopt);
    EXPECT_EQ(back->ScenarioName, std::nullopt);
    EXPECT_EQ(back->GlobalVariables, nullptr);
    EXPECT_TRUE(back->FSMSaveData.empty());
    // And members the reader does not know are ignored.
    auto newer = formatter().write(Game{});
    ASSERT_TRUE(newer.ok());
    // The stored record has eight members and OldGame describes only Timestamp, so the other seven
    // have to be skipped.
    auto older = old.read<OldGame>(*newer);
    ASSERT_TRUE(older.ok()) << older.error().describe();
}

TEST(NrbfFormatter, NotSerializedMemberStaysOutOfTheStream) {
    SavedTile tile;
    tile.Name = "Board/Tile";
    tile.Visible = true;
    tile.WorldRotW = 0.5f;
    auto bytes = formatter().write(tile);
    ASSERT_TRUE(bytes.ok());
    auto graph = engine::nrbf::parse(*bytes);
    ASSERT_TRUE(graph.ok());
    // Name was set before writing, but findMember gives -1 because the stored layout has no such
    // member.
    EXPECT_EQ(graph->layoutOf(graph->root).findMember("Name"), -1);
    // Visible, three position members and four rotation members make the eight.
    EXPECT_EQ(graph->layoutOf(graph->root).memberNames.size(), 8u);
    auto back = formatter().read<SavedTile>(*bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->Name, std::nullopt);
    EXPECT_TRUE(back->Visible);
    EXPECT_EQ(back->WorldRotW, 0.5f);
}

TEST(NrbfFormatter, SubclassRootReadsThroughTheBase) {
    auto node = std::make_shared<Vor_SavedNode>();
    node->MonsterId = 5;
    // The pointer's static type is the base, so the writer has to go by the object's real class to
    // keep MonsterId.
    auto bytes = formatter().write(std::shared_ptr<SavedNode>(node));
    ASSERT_TRUE(bytes.ok());
    auto back = formatter().readShared<SavedNode>(*bytes);
    ASSERT_TRUE(back.ok()) << back.error().describe();
    auto derived = std::dynamic_pointer_cast<Vor_SavedNode>(*back);
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->MonsterId, 5);
    // An exact read of the base refuses the subclass rather than slicing it.
    EXPECT_FALSE(formatter().read<SavedNode>(*bytes).ok());
}

struct Stranger : SavedNode {};  // never described

TEST(NrbfFormatter, ErrorsNameTheClassMemberAndOffset) {
    // Root of another class.
    auto data = formatter().write(nrbf_test::makeSampleGameData());
    ASSERT_TRUE(data.ok());
    auto wrongRoot = formatter().read<Game>(*data);
    ASSERT_FALSE(wrongRoot.ok());
    EXPECT_NE(wrongRoot.error().message.find("root is class 'GameDataModel'"), std::string::npos);

    // A member of the wrong type: Round stored as a string.
    auto bytes = [&] {
        engine::nrbf::Graph g;
        engine::nrbf::ClassLayout l{"GameDataModel",
                                    g.addLibrary(Formatter::kDefaultLibrary),
                                    {"Round"},
                                    {{engine::nrbf::BinaryType::String}}};
        g.root = g.addClass(g.addLayout(l));
        // Round is the only member, so the record's first value slot is its slot. It gets a string
        // although GameDataModel describes an Int32.
        g.values[g.objects[g.root].first] = engine::nrbf::Value::reference(g.addString("3"));
        return engine::nrbf::serialize(g);
    }();
    auto wrongType = formatter().read<GameDataModel>(bytes);
    ASSERT_FALSE(wrongType.ok());
    EXPECT_EQ(wrongType.error().message,
              "class 'GameDataModel' member 'Round': expected Int32, found a string");
    // Byte 0 starts the stream header, so the faulty member must lie further on.
    EXPECT_GT(wrongType.error().offset, 0u);

    // A subclass nobody described: an error when writing, not a sliced record.
    Game game;
    // The map holds SavedNode pointers, so the unknown class shows only when the writer looks at
    // the object itself.
    game.NodeSaveData["x"] = std::make_shared<Stranger>();
    EXPECT_FALSE(formatter().write(game).ok());
}

struct NoName {
    int A = 0;
};
// Leaves out c.name(), which add() has to refuse.
void describe(engine::nrbf::ClassDef<NoName>& c) {
    c.member("A", &NoName::A);
}
struct Twice {
    int A = 0;
};
// Gives two members one stored name, so a reader could not tell them apart.
void describe(engine::nrbf::ClassDef<Twice>& c) {
    c.name("Twice").member("A", &Twice::A).member("A", &Twice::A);
}

// A wrong description is a programming error and throws from add(), whereas a bad stream or record
// comes back as a failed result.
TEST(NrbfFormatter, DescriptionMistakesThrowAtSetUp) {
    Formatter f;
    EXPECT_THROW(f.add<NoName>(), std::logic_error);
    EXPECT_THROW(f.add<Twice>(), std::logic_error);
}

}  // namespace
