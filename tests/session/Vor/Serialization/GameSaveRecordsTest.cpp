// The stream layout of the game's save records: one record of each class, written under its full
// name with its own members in order, then the inherited ones; the phase a boxed "GamePhase".

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "session/Vor/Serialization/Vor_GameSerializer.h"

namespace {

namespace nrbf = engine::nrbf;
using Members = std::vector<std::string>;
using namespace Qor::Vor;

TEST(GameSaveRecordsTest, EachRecordIsWrittenUnderItsFullNameWithItsMembersInOrder) {
    Qor::Common::GameSerializer::SerializedGame root;
    auto game = std::make_shared<Vor_GameSerializer::Vor_SerializedGame>();
    game->CurrentPhase = GamePhase::Investigator;
    game->MythosData = std::make_shared<SavedMythosManager>();
    game->PuzzleData = {std::make_shared<SavedPuzzle>()};
    game->RoomData = {std::make_shared<SavedRoom>()};
    root.GameSpecificData = nrbf::Any::share(game);
    root.NodeSaveData["Monster"] = std::make_shared<Vor_SavedNodeMonster>();
    root.NodeSaveData["Item"] = std::make_shared<Vor_SavedNodeItem>();
    root.TileSaveData["Tile"] = std::make_shared<Vor_SavedTile>();

    nrbf::Formatter formatter;
    Vor_GameSerializer::DescribeGameRecords(formatter.add<Qor::Common::GameSerializer::SerializedGame>());
    auto graph = formatter.toGraph(root);
    ASSERT_TRUE(graph.ok());
    std::map<std::string, Members> layouts;
    for (const nrbf::ClassLayout& layout : graph->layouts) layouts[layout.name] = layout.memberNames;

    const Members node = {"Name", "Visible", "Highlighted", "WorldX", "WorldY", "WorldZ", "HasBeenRevealed"};
    auto with = [](Members own, const Members& inherited) {
        own.insert(own.end(), inherited.begin(), inherited.end());
        return own;
    };
    const std::map<std::string, Members> expected = {
        {"Qor.Vor.Vor_GameSerializer+Vor_SerializedGame",
         {"CurrentPhase", "MythosData", "PuzzleData", "RoomData", "CurrentRoomData", "CurrentObjectiveKey", "IsWinEnabled",
          "WinCutsceneId", "LoseCutsceneId"}},
        {"GamePhase", {"value__"}},
        {"Qor.Vor.SavedMythosManager", {"Deck", "QueuedMythosFullObjectNames"}},
        {"Qor.Vor.SavedMythosDeck", {"DrawIds", "DiscardIds", "DrawMythosNames", "DiscardMythosNames"}},
        {"Qor.Vor.SavedPuzzle", {"GameObjectName", "FSMIndex", "StateName", "TotalMoves", "Completed"}},
        {"Qor.Vor.SavedRoom", {"RoomName", "Current", "Id"}},
        {"Qor.Vor.Vor_SavedNodeMonster",
         with({"DamageCount", "MaxDamage", "Cooldown", "WasGenerated", "MonsterName", "Id", "CopyId"}, node)},
        {"Qor.Vor.Vor_SavedNodeItem",
         with({"InteractionKeys", "EventNames", "WasGenerated", "ItemName", "HasBeenCollected", "Id"}, node)},
        {"Qor.Vor.Vor_SavedTile",
         {"Current", "Visible", "WorldPosX", "WorldPosY", "WorldPosZ", "WorldRotX", "WorldRotY", "WorldRotZ", "WorldRotW"}},
    };
    for (const auto& [name, members] : expected) {
        SCOPED_TRACE(name);
        auto it = layouts.find(name);
        ASSERT_NE(it, layouts.end());
        EXPECT_EQ(it->second, members);
    }
}

TEST(GameSaveRecordsTest, ASaveWithoutTheAddedMembersReadsTheirDefaults) {
    // An older record: no CopyId, no LoseCutsceneId. A reader gives them 0.
    nrbf::Formatter formatter;
    Vor_GameSerializer::DescribeGameRecords(formatter);
    Vor_GameSerializer::Vor_SerializedGame game;
    game.WinCutsceneId = 3;
    game.LoseCutsceneId = 4;
    auto graph = formatter.toGraph(game);
    ASSERT_TRUE(graph.ok());
    for (nrbf::ClassLayout& layout : graph->layouts)
        if (layout.name == "Qor.Vor.Vor_GameSerializer+Vor_SerializedGame") {
            ASSERT_EQ(layout.memberNames.back(), "LoseCutsceneId");
            layout.memberNames.back() = "SomethingElse";  // as if the member were unknown to the writer
        }
    auto back = formatter.fromGraph<Vor_GameSerializer::Vor_SerializedGame>(*graph);
    ASSERT_TRUE(back.ok()) << back.error().describe();
    EXPECT_EQ(back->WinCutsceneId, 3);
    EXPECT_EQ(back->LoseCutsceneId, 0);
}

}  // namespace
