// The board script actions on the scripted board: highlights, node and tile tests, the held tile
// target, and the room flares.

#include <gtest/gtest.h>

#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "tests/play/GraphActions/Vor/ActionWorld.h"

namespace acttest {
namespace {

class BoardActionsTest : public ActionWorld {
protected:
    static RoomModel* Cellar() {
        for (const auto& room : VorDBManager::DB()->Rooms())
            if (room && room->name() == "Room_Cellar") return room.get();
        return nullptr;
    }
};

TEST_F(BoardActionsTest, HighlightNodesLightsTheVisibleNodesAndPutsEveryNodeBackOnLeaving) {
    Vor_NodeBase* shown = Node("NodeA");
    Vor_NodeBase* hidden = Node("NodeB");
    shown->Reveal(true, false);
    hidden->SetSortingOrder(hidden->OriginalSortingOrder() + 7);
    const int order = shown->OriginalSortingOrder();

    Go("Highlight");
    EXPECT_EQ(shown->SortingOrder(), order + 2);
    EXPECT_TRUE(shown->Highlight);
    EXPECT_FALSE(hidden->Highlight);
    EXPECT_EQ(hidden->SortingOrder(), hidden->OriginalSortingOrder() + 7) << "a hidden node is left alone";

    Send("Highlight", "LEAVE");
    EXPECT_EQ(shown->SortingOrder(), order);
    EXPECT_FALSE(shown->Highlight);
    EXPECT_EQ(hidden->SortingOrder(), hidden->OriginalSortingOrder());
}

TEST_F(BoardActionsTest, IsNodeRevealedAsksForANodeEverRevealedAndVisibleNowWhenChecked) {
    struct Case {
        const char* when;
        bool check;
        const char* expected;
    };
    auto ask = [&](const Case& c) {
        Send("NodeTest", "RESET");
        SetVar("NodeTest", "check", c.check);
        Go("NodeTest");
        EXPECT_EQ(State("NodeTest"), c.expected) << c.when << ", check " << c.check;
    };
    Vor_NodeBase* node = Node("NodeB");
    for (const Case& c : {Case{"never revealed", true, "No"}, Case{"never revealed", false, "No"}}) ask(c);
    node->Reveal(true, false);
    for (const Case& c : {Case{"visible", true, "Yes"}, Case{"visible", false, "Yes"}}) ask(c);
    node->Hide(false);
    for (const Case& c : {Case{"hidden again", true, "No"}, Case{"hidden again", false, "Yes"}}) ask(c);
}

TEST_F(BoardActionsTest, IsTileExploredAsksForATileEverRevealedOrVisibleNow) {
    struct Case {
        const char* when;
        bool ever;
        const char* expected;
    };
    auto ask = [&](const Case& c) {
        Send("TileTest", "RESET");
        SetVar("TileTest", "ever", c.ever);
        Go("TileTest");
        EXPECT_EQ(State("TileTest"), c.expected) << c.when << ", ever " << c.ever;
    };
    Vor_MapTile* tile = Tile("TileB");
    for (const Case& c : {Case{"never revealed", true, "No"}, Case{"never revealed", false, "No"}}) ask(c);
    tile->Reveal(true, false);
    for (const Case& c : {Case{"visible", true, "Yes"}, Case{"visible", false, "Yes"}}) ask(c);
    tile->Hide(false);
    for (const Case& c : {Case{"hidden again", true, "Yes"}, Case{"hidden again", false, "No"}}) ask(c);
}

TEST_F(BoardActionsTest, RevealTileKeepsTheTileItFoundFirst) {
    Go("TileReveal");
    ASSERT_TRUE(Tile("TileB")->IsVisible());
    Tile("TileB")->Hide(false);
    SetVar("TileReveal", "tile", Tile("TileC")->gameObject());
    Go("TileReveal");
    EXPECT_TRUE(Tile("TileB")->IsVisible());
    EXPECT_FALSE(Tile("TileC")->IsVisible());
}

TEST_F(BoardActionsTest, SetRoomFlareChangesThisRoundsFlaresAndTheGamesAsAsked) {
    struct Case {
        bool value, current;
        bool inRound, inAll;
    };
    const Case cases[] = {
        {true, true, true, true},
        {false, true, false, true},   // off this round only: still flared in the game
        {false, false, false, false}, // off both
    };
    RoomModel* cellar = Cellar();
    ASSERT_NE(cellar, nullptr);
    for (const Case& c : cases) {
        Vor_RoomManager::ClearRooms(false);
        Vor_RoomManager::AddRoom(cellar, true);
        Send("Flare", "RESET");
        SetVar("Flare", "value", c.value);
        SetVar("Flare", "current", c.current);
        SetVar("Flare", "inRound", false);
        SetVar("Flare", "inAll", false);
        Go("Flare");
        EXPECT_EQ(State("Flare"), "Done");
        EXPECT_EQ(Var("Flare", "inRound").Get<bool>(), c.inRound) << "value " << c.value << ", current " << c.current;
        EXPECT_EQ(Var("Flare", "inAll").Get<bool>(), c.inAll) << "value " << c.value << ", current " << c.current;
    }
}

}  // namespace
}  // namespace acttest
