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

// Puts one object of each record class into a single graph and compares the layouts the formatter
// derives for them. Names and order are part of the file format, so renaming or moving a member in
// the code breaks existing saves and shows here first.
TEST(GameSaveRecordsTest, EachRecordIsWrittenUnderItsFullNameWithItsMembersInOrder) {
    Qor::Common::GameSerializer::SerializedGame root;
    auto game = std::make_shared<Vor_GameSerializer::Vor_SerializedGame>();
    game->CurrentPhase = GamePhase::Investigator;
    game->MythosData = std::make_shared<SavedMythosManager>();
    // One element is enough for each list: the layout belongs to the class and is the same for
    // every object of it. The lists must not be empty, though, or no object of the class would be
    // in the graph.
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
    // Keyed by class name, so the comparison below does not depend on the order in which the graph
    // lists its classes.
    for (const nrbf::ClassLayout& layout : graph->layouts) layouts[layout.name] = layout.memberNames;

    // The members of the common node record. They follow the own members of monsters and items;
    // the tile record does not inherit them and lists a Visible of its own.
    const Members node = {"Name", "Visible", "Highlighted", "WorldX", "WorldY", "WorldZ", "HasBeenRevealed"};
    // Takes `own` by value and appends to that copy, so own members {A, B} with inherited {C} give
    // {A, B, C}, the order the stream must have.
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
         with({"DamageCount", "MaxDamage", "Cooldown", "WasGenerated", "MonsterName", "Id", "CopyId", "HasCopyId"}, node)},
        {"Qor.Vor.Vor_SavedNodeItem",
         with({"InteractionKeys", "EventNames", "WasGenerated", "ItemName", "HasBeenCollected", "Id"}, node)},
        {"Qor.Vor.Vor_SavedTile",
         {"Current", "Visible", "WorldPosX", "WorldPosY", "WorldPosZ", "WorldRotX", "WorldRotY", "WorldRotZ", "WorldRotW"}},
    };
    // Walks the expected classes only, so further layouts in the graph, such as that of the root,
    // do not fail the test.
    for (const auto& [name, members] : expected) {
        SCOPED_TRACE(name);
        auto it = layouts.find(name);
        ASSERT_NE(it, layouts.end());
        // Vectors are equal only with the same length and order, so a member added, dropped or
        // moved fails here.
        EXPECT_EQ(it->second, members);
    }
}

/// `record` written, then read back as if its writer had no member `member`.
template <class T>
T ReadWithoutMember(const T& record, const std::string& className, const std::string& member) {
    // Imitates an older writer by renaming one member in the layout and leaving its value in
    // place. The other values keep their positions, while the reader meets a name it does not know
    // and finds none for the member, which then keeps its default.
    nrbf::Formatter formatter;
    Vor_GameSerializer::DescribeGameRecords(formatter);
    auto graph = formatter.toGraph(record);
    EXPECT_TRUE(graph.ok());
    for (nrbf::ClassLayout& layout : graph->layouts)
        if (layout.name == className) {
            const int index = layout.findMember(member);
            // A misspelt member name would otherwise leave the layout as it was, and the test
            // would check nothing.
            EXPECT_GE(index, 0);
            if (index >= 0) layout.memberNames[static_cast<std::size_t>(index)] = "OlderMember";
        }
    auto back = formatter.fromGraph<T>(*graph);
    EXPECT_TRUE(back.ok()) << back.error().describe();
    // An ASSERT_ macro cannot be used in a function that returns a value, so a failed read is
    // recorded above and a default record is handed back.
    return back.ok() ? std::move(back).value() : T{};
}

TEST(GameSaveRecordsTest, ASaveWithoutTheAddedMembersReadsTheirDefaults) {
    Vor_GameSerializer::Vor_SerializedGame game;
    // Both values differ from the default 0. Reading back 3 and 0 shows that just the renamed
    // member was lost and that the one before it was not shifted.
    game.WinCutsceneId = 3;
    game.LoseCutsceneId = 4;
    const auto olderGame = ReadWithoutMember(game, "Qor.Vor.Vor_GameSerializer+Vor_SerializedGame", "LoseCutsceneId");
    EXPECT_EQ(olderGame.WinCutsceneId, 3);
    EXPECT_EQ(olderGame.LoseCutsceneId, 0);

    // The same for a class with inherited members: Visible comes after CopyId in the stream and
    // must still arrive.
    Vor_SavedNodeMonster monster;
    monster.Id = 2;
    monster.CopyId = 5;
    monster.HasCopyId = true;
    monster.Visible = true;
    const auto olderMonster = ReadWithoutMember(monster, "Qor.Vor.Vor_SavedNodeMonster", "CopyId");
    EXPECT_EQ(olderMonster.Id, 2);
    EXPECT_TRUE(olderMonster.Visible);
    EXPECT_EQ(olderMonster.CopyId, 0);
    // Without the mark, a load keeps the tokens the registration dealt.
    EXPECT_FALSE(ReadWithoutMember(monster, "Qor.Vor.Vor_SavedNodeMonster", "HasCopyId").HasCopyId);
}

}  // namespace
