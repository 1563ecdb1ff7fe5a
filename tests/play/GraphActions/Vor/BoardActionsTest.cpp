// The board script actions on the scripted board: highlights, node and tile tests, the held tile
// target, and the room flares.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "tests/play/GraphActions/Vor/ScriptedBoardWorld.h"

namespace acttest {
namespace {

// Each test drives a named script on the board: RESET, set its variables, send it off, then
// compare the state it rests in, or the nodes, tiles and rooms themselves, with what is expected.
// The yes-or-no scripts go through Answers, which runs one script with a bool variable true and
// then false and pairs the two end states. Tests that loop put the board back by hand between
// passes, since nodes, tiles and flares keep what the last run did to them.
class BoardActionsTest : public ScriptedBoardWorld {
protected:
    using Pair = std::pair<std::string, std::string>;
    /// The states a test script ends in with its bool `variable` true, then false.
    static Pair Answers(const std::string& script, std::string_view variable) {
        // Slot 0 holds the answer for true and slot 1 the one for false, so a Pair reads in the
        // order of the loop.
        std::string out[2];
        for (const bool value : {true, false}) {
            // The script still rests in the answer of the run before; RESET keeps that from being
            // read as the new answer.
            Send(script, "RESET");
            SetVar(script, variable, value);
            Go(script);
            out[value ? 0 : 1] = State(script);
        }
        return {out[0], out[1]};
    }
    static RoomModel* Cellar() {
        // Empty entries in the room list are skipped. A missing cellar comes back as null, which
        // the caller must check before using it.
        for (const auto& room : VorDBManager::DB()->Rooms())
            if (room && room->name() == "Room_Cellar") return room.get();
        return nullptr;
    }
};

TEST_F(BoardActionsTest, HighlightNodesLightsTheVisibleNodesAndPutsEveryNodeBackOnLeaving) {
    Vor_NodeBase* shown = Node("NodeA");
    Vor_NodeBase* hidden = Node("NodeB");
    shown->Reveal(true, false);
    // The offset of 7 tells the outcomes apart: +7 means untouched, +9 would mean raised by the
    // highlight, and +0 means reset.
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
    // Leaving resets this node too, although it was never lit: the 7 set above is gone.
    EXPECT_EQ(hidden->SortingOrder(), hidden->OriginalSortingOrder());
}

TEST_F(BoardActionsTest, RevealNodeRaisesAHighlightedNodeUntilItsStateIsLeftAndTheFadeIsOver) {
    Vor_NodeBase* node = Node("NodeA");
    const int order = node->OriginalSortingOrder();
    for (const bool lit : {false, true}) {
        // Hidden again for each pass; otherwise the second pass would find the node already
        // visible from the first.
        node->Hide(false);
        Send("NodeReveal", "RESET");
        SetVar("NodeReveal", "lit", lit);
        Go("NodeReveal");
        EXPECT_TRUE(node->IsVisible());
        EXPECT_EQ(node->SortingOrder(), lit ? order + 2 : order) << "highlighted " << lit;
        Send("NodeReveal", "LEAVE");
        // The raised order outlasts the state by the fade, so the check waits one second after
        // LEAVE.
        world.StepSeconds(1.0);
        EXPECT_EQ(node->SortingOrder(), order) << "highlighted " << lit;
    }
}

TEST_F(BoardActionsTest, IsNodeRevealedAsksForANodeEverRevealedAndVisibleNowWhenChecked) {
    Vor_NodeBase* node = Node("NodeB");
    const auto answers = [&] { return Answers("NodeTest", "check"); };  // checked, unchecked
    EXPECT_EQ(answers(), (Pair{"No", "No"})) << "never revealed";
    node->Reveal(true, false);
    EXPECT_EQ(answers(), (Pair{"Yes", "Yes"})) << "visible";
    node->Hide(false);
    // Only here do the two modes differ: the node was revealed once, but is not visible now.
    EXPECT_EQ(answers(), (Pair{"No", "Yes"})) << "hidden again";
}

TEST_F(BoardActionsTest, IsTileExploredAsksForATileEverRevealedOrVisibleNow) {
    Vor_MapTile* tile = Tile("TileB");
    const auto answers = [&] { return Answers("TileTest", "ever"); };  // ever, now
    EXPECT_EQ(answers(), (Pair{"No", "No"})) << "never revealed";
    tile->Reveal(true, false);
    EXPECT_EQ(answers(), (Pair{"Yes", "Yes"})) << "visible";
    tile->Hide(false);
    // The variable works the other way round from the node test: true asks about the past and
    // stays Yes, false asks about now.
    EXPECT_EQ(answers(), (Pair{"Yes", "No"})) << "hidden again";
}

TEST_F(BoardActionsTest, RevealTileKeepsTheTileItFoundFirst) {
    Go("TileReveal");
    ASSERT_TRUE(Tile("TileB")->IsVisible());
    // Hiding TileB lets the second run show which tile it reveals.
    Tile("TileB")->Hide(false);
    // The variable now names TileC, yet the run reveals TileB again: the action holds on to the
    // tile from its first run.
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
        // The cellar is taken out and added anew, so a flare put out by one case does not carry
        // over to the next.
        Vor_RoomManager::ClearRooms(false);
        Vor_RoomManager::AddRoom(cellar, true);
        Send("Flare", "RESET");
        SetVar("Flare", "value", c.value);
        SetVar("Flare", "current", c.current);
        // Both results start false, so a true read below was stored by this run.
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
