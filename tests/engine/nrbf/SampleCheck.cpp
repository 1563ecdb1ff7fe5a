/*
 * Compares a game or a flat data record with the samples that makeSample and makeSampleGameData
 * build. The check of the game walks from its top fields through the machines and nodes into the
 * record inside GameSpecificData. It keeps the shared pointers it meets on the way, so that later
 * fields can be tested for being the same object and not just an equal one. Its expected values
 * are written out here and have to change together with makeSample, while the check of the flat
 * record builds a fresh sample to compare with.
 */
#include "SampleCheck.h"

#include <gtest/gtest.h>

namespace nrbf_test {

using namespace Qor::Common;
using namespace Qor::Vor;

// ASSERT needs a void function and leaves only this one, so the calling test goes on after a
// failure here.
void expectSample(const GameSerializer::SerializedGame& g) {
    EXPECT_EQ(g.SaveGUID, "5f0c2a9e-guid");
    EXPECT_EQ(g.Timestamp, 637'000'000'000'000'000);
    // The escapes are UTF-8 bytes, a dash of three bytes and an accented letter of two. The plain
    // t after \xA9 is no hex digit and so ends that escape.
    EXPECT_EQ(g.ScenarioName, "Escape from Innsmouth \xE2\x80\x94 \xC3\xA9t\xC3\xA9");

    ASSERT_EQ(g.FSMSaveData.size(), 2u);
    EXPECT_EQ(g.FSMSaveData.begin()->first, "Board/Scenario");  // stored order kept
    const auto* machines = g.FSMSaveData.find("Board/Scenario");
    // find gives a pointer to the stored value, or null when the key is missing, so both are
    // tested before the list is used.
    ASSERT_TRUE(machines && machines->size() == 2);
    const SavedFsm& m = *(*machines)[0];
    EXPECT_EQ(m.Name, "Scenario");
    EXPECT_EQ(m.ActiveStateName, "Round 2");
    EXPECT_EQ(m.ActiveStateIndex, 3);
    ASSERT_EQ(m.BoolVars.size(), 3u);
    ASSERT_TRUE(m.BoolVars[0]);
    EXPECT_EQ(m.BoolVars[0]->Name, "DoorOpen");
    EXPECT_TRUE(m.BoolVars[0]->Value);
    EXPECT_EQ(m.BoolVars[1], nullptr);
    // Compares pointers: the third slot must be the first record itself, not a second one with
    // equal fields.
    EXPECT_EQ(m.BoolVars[2], m.BoolVars[0]);
    ASSERT_EQ(m.IntVars.size(), 1u);
    EXPECT_EQ(m.IntVars[0]->Value, -42);
    ASSERT_EQ(m.StringVars.size(), 1u);
    EXPECT_EQ(m.StringVars[0]->Name, "Leader");
    // A null string must stay apart from an empty one, which the Idle machine's state name checks
    // below.
    EXPECT_EQ(m.StringVars[0]->Value, std::nullopt);
    EXPECT_EQ((*machines)[1]->Name, "Idle");
    EXPECT_EQ((*machines)[1]->ActiveStateName, "");
    // makeSample does not set this index, so -1 is the default of a new SavedFsm carried through
    // the stream.
    EXPECT_EQ((*machines)[1]->ActiveStateIndex, -1);
    EXPECT_TRUE((*machines)[1]->BoolVars.empty());
    ASSERT_TRUE(g.FSMSaveData.find("Board/Empty"));
    EXPECT_TRUE(g.FSMSaveData.find("Board/Empty")->empty());
    // The same record is reached by two paths, a list inside a map and a plain member.
    EXPECT_EQ(g.GlobalVariables, (*machines)[0]);

    ASSERT_EQ(g.NodeSaveData.size(), 3u);
    auto hall = std::dynamic_pointer_cast<Vor_SavedNode>(*g.NodeSaveData.find("Board/Hall"));
    ASSERT_TRUE(hall) << "the subclass came back as its base";
    EXPECT_EQ(hall->Name, "Board/Hall");
    EXPECT_TRUE(hall->Visible);
    EXPECT_FALSE(hall->Highlighted);
    // These fractions are sums of powers of two and exact in a float, so plain equality is right.
    EXPECT_EQ(hall->WorldX, 1.5f);
    EXPECT_EQ(hall->WorldY, -2.25f);
    EXPECT_EQ(hall->WorldZ, 0.125f);
    EXPECT_TRUE(hall->HasBeenRevealed);
    EXPECT_EQ(hall->MonsterId, 17);
    EXPECT_EQ(hall->NodePhase, Phase::Mythos);
    const auto door = *g.NodeSaveData.find("Board/Door");
    ASSERT_TRUE(door);
    const SavedNode& doorRecord = *door;
    // On a reference to a polymorphic object typeid gives the real class, so a door that came back
    // as a subclass would fail here.
    EXPECT_EQ(typeid(doorRecord), typeid(SavedNode));
    EXPECT_TRUE(door->Highlighted);
    // The key must be there with a null value, which is not the same as a missing key.
    EXPECT_EQ(*g.NodeSaveData.find("Board/Gone"), nullptr);
    EXPECT_TRUE(g.TileSaveData.empty());

    const auto game = g.GameSpecificData.shared<Vor_Game>();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->CurrentPhase, Phase::Mythos);
    EXPECT_EQ(game->Round, 4);
    EXPECT_EQ(game->RoomNames, (engine::nrbf::List<std::string>{"Hall", "Cellar"}));
    EXPECT_EQ(game->Threats, (engine::nrbf::List<std::int32_t>{3, 1, 4}));
    ASSERT_EQ(game->Nodes.size(), 3u);
    // hall and door come from NodeSaveData, so these two lines prove sharing between the outer
    // game and the record held in an Any.
    EXPECT_EQ(game->Nodes[0], hall);
    EXPECT_EQ(game->Nodes[1], door);
    EXPECT_EQ(game->Nodes[2], nullptr);
    ASSERT_EQ(game->PhaseCounts.size(), 2u);
    // makeSample inserts Monster before Investigator, and the map has to keep that order.
    EXPECT_EQ(game->PhaseCounts.begin()->first, Phase::Monster);
    EXPECT_EQ(*game->PhaseCounts.find(Phase::Investigator), 9);
    ASSERT_EQ(game->Names.size(), 2u);
    EXPECT_EQ(*game->Names.find(7), "seven");
    EXPECT_EQ(*game->Names.find(-1), std::nullopt);
    EXPECT_EQ(game->Phases, (std::vector<Phase>{Phase::Mythos, Phase::Investigator}));
    ASSERT_EQ(game->Extras.size(), 5u);
    ASSERT_TRUE(game->Extras[0].get<std::int32_t>());
    EXPECT_EQ(*game->Extras[0].get<std::int32_t>(), 12);
    ASSERT_TRUE(game->Extras[1].get<std::string>());
    EXPECT_EQ(*game->Extras[1].get<std::string>(), "loose");
    EXPECT_TRUE(game->Extras[2].empty());
    // A boxed enum must come back as Phase and not as a bare integer.
    ASSERT_TRUE(game->Extras[3].get<Phase>());
    EXPECT_EQ(*game->Extras[3].get<Phase>(), Phase::Monster);
    EXPECT_EQ(game->Extras[4].shared<SavedNode>(), door);
    ASSERT_EQ(game->Rooms.size(), 4u);
    ASSERT_TRUE(game->Rooms[0]);
    EXPECT_EQ(game->Rooms[0]->Id, "R1");
    EXPECT_TRUE(game->Rooms[0]->Explored);
    // Two nulls in a row may be stored as one run. If it were expanded wrongly, the shared room
    // would not land in slot 3.
    EXPECT_EQ(game->Rooms[1], nullptr);
    EXPECT_EQ(game->Rooms[2], nullptr);
    EXPECT_EQ(game->Rooms[3], game->Rooms[0]);
    EXPECT_EQ(game->Entrance.Id, "Front");
    EXPECT_EQ(game->Seeds, (std::vector<std::int32_t>{1, -2, 2147483647}));
    EXPECT_EQ(game->Notes, (std::vector<std::optional<std::string>>{"a", std::nullopt, ""}));
    ASSERT_TRUE(game->Loop && game->Loop->Next);
    EXPECT_EQ(game->Loop->Label, "first");
    EXPECT_EQ(game->Loop->Next->Label, "second");
    // The second link leads back to the first object, so whoever owns this game has to release it.
    EXPECT_EQ(game->Loop->Next->Next, game->Loop);
    // The values sit high in their ranges, so a wrong width or sign shows: 250 read as a signed
    // byte would be -6, and 60000 as a signed 16-bit value -5536.
    const Vor_Numbers& n = game->Numbers;
    EXPECT_TRUE(n.B);
    EXPECT_EQ(n.U8, 250);
    EXPECT_EQ(n.I8, -100);
    EXPECT_EQ(n.I16, -30000);
    EXPECT_EQ(n.U16, 60000);
    EXPECT_EQ(n.I32, -2000000000);
    EXPECT_EQ(n.U32, 4000000000u);
    EXPECT_EQ(n.I64, -9000000000000000000);
    EXPECT_EQ(n.U64, 18000000000000000000ull);
    EXPECT_EQ(n.F, 3.5f);
    // Far outside the range of a float, so a detour through one would not give this value back.
    EXPECT_EQ(n.D, -1e300);
    EXPECT_EQ(n.C, u'\u00E9');
}

void expectSampleGameData(const GameDataModel& m) {
    const GameDataModel want = makeSampleGameData();
    EXPECT_EQ(m.Round, want.Round);
    EXPECT_EQ(m.TotalThreat, want.TotalThreat);
    EXPECT_EQ(m.UnspentThreat, want.UnspentThreat);
    EXPECT_EQ(m.IsSavedGame, want.IsSavedGame);
    EXPECT_EQ(m.IsDebugGame, want.IsDebugGame);
    EXPECT_EQ(m.ScenarioId, want.ScenarioId);
    EXPECT_EQ(m.VariantName, want.VariantName);
    EXPECT_EQ(m.InvestigatorIds, want.InvestigatorIds);
    EXPECT_EQ(m.ClientVersion, want.ClientVersion);
}

}  // namespace nrbf_test
