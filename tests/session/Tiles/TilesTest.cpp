// The game's tiles: the round and game marks, the map bounds through reveals and faded hides,
// and the map hiding the board and showing again what had been revealed.

#include "MapFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "framework/Common/Camera/MapBounds.h"
#include "session/Vor/Serialization/Vor_TileSerializer.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"

namespace vortest {
namespace {

using Qor::Common::MapBounds;
using TM = Vor_MapTileManager;

// This test uses no MapFixture, so no registry of tiles exists. Writes then do nothing and queries
// give their neutral answer: false, 0 or a null pointer. GetCurrentTilesCopy gives an empty
// optional instead of an empty list, which keeps "no registry" apart from "no tile this round".
TEST(MapTileRegistry, EveryOperationIsNeutralWithoutARegistry) {
    engine::testing::HeadlessWorld world;
    TileModel kind;
    TM::AddTile(nullptr, true);
    TM::ClearTiles(false);
    TM::UpdateTileBounds();
    // The cast picks the overload. The query takes a tile or a kind of tile, so a bare nullptr
    // would be ambiguous.
    EXPECT_FALSE(TM::HasTileBeenRevealed(static_cast<const Vor_MapTile*>(nullptr), false));
    EXPECT_FALSE(TM::HasTileBeenRevealed(&kind, false));
    EXPECT_EQ(TM::GetRevealedTileCount(), 0);
    EXPECT_FALSE(TM::GetCurrentTilesCopy().has_value());
    EXPECT_EQ(TM::GetRandomCurrentTile(), nullptr);
}

class MapTiles : public MapFixture {};

TEST_F(MapTiles, EveryTileIsRegisteredHiddenWithOneTileSerializer) {
    EXPECT_EQ(TM::Count(), 3);
    for (const char* name : {"Hall", "Study", "Cellar"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Tile(name)->IsVisible());
        EXPECT_EQ(Tile(name)->GetComponents<Vor_TileSerializer>().size(), 1u);
    }
}

// The flag of AddTile, true, marks the tile for the round as well as for the game, while false
// marks it for the game only. HasTileBeenRevealed and ClearTiles use the flag the same way: true
// means the round alone.
TEST_F(MapTiles, MarksOfTheRoundAndOfTheGame) {
    Vor_MapTile* hall = Tile("Hall");
    Vor_MapTile* study = Tile("Study");
    TM::AddTile(hall, true);
    TM::AddTile(hall, true);
    TM::AddTile(study, false);
    EXPECT_EQ(TM::GetCurrentTilesCopy(), std::vector<Vor_MapTile*>{hall}) << "once, and not the study";
    // Hall was added twice and the study once, yet the count is 2: it counts tiles, not calls.
    EXPECT_EQ(TM::GetRevealedTileCount(), 2);
    EXPECT_TRUE(TM::HasTileBeenRevealed(study, false));
    EXPECT_FALSE(TM::HasTileBeenRevealed(study, true));
    EXPECT_TRUE(TM::HasTileBeenRevealed(&hallKind, true));
    EXPECT_FALSE(TM::HasTileBeenRevealed(&studyKind, true));
    // With a single current tile the random pick has one possible result, so the check is
    // repeatable.
    EXPECT_EQ(TM::GetRandomCurrentTile(), hall);

    TM::ClearTiles(true);
    EXPECT_TRUE(TM::HasTileBeenRevealed(hall, false));
    EXPECT_FALSE(TM::HasTileBeenRevealed(hall, true));
    EXPECT_EQ(TM::GetRandomCurrentTile(), nullptr);
    TM::ClearTiles(false);
    EXPECT_FALSE(TM::HasTileBeenRevealed(&hallKind, false));
    EXPECT_EQ(TM::GetRevealedTileCount(), 0);

    // Only a notified reveal marks the tile.
    Tile("Cellar")->Reveal(false, false);
    // This asks about the whole game, the wider question, so false rules out a round mark too.
    EXPECT_FALSE(TM::HasTileBeenRevealed(Tile("Cellar"), false));
    // The first argument is the notice. The Board test reveals with (true, false) and the map
    // later brings those tiles back by their marks.
    Tile("Cellar")->Reveal(true, true);
    EXPECT_TRUE(TM::HasTileBeenRevealed(Tile("Cellar"), true));
}

TEST_F(MapTiles, TheBoundsFollowTheVisibleTilesAndStayAfterTheLastFadedHide) {
    auto xRange = [] {
        const engine::Bounds b = MapBounds::GetBounds();
        return std::pair{b.min().x, b.max().x};
    };
    Tile("Hall")->Reveal(true, true);
    Tile("Study")->Reveal(true, false);
    // The outer edges are -3 and 1, so a border of 1 gives -4 and 2. Without the study the right
    // edge falls to 0, which puts the hall at -3 to -1. Whole numbers let the floats be compared
    // exactly.
    EXPECT_EQ(xRange(), std::pair(-4.0f, 2.0f)) << "tiles from -3 to 1, border 1";

    Tile("Study")->Hide(true);
    EXPECT_TRUE(Tile("Study")->IsVisible()) << "until the fade ends";
    EXPECT_EQ(xRange(), std::pair(-4.0f, 2.0f));
    FinishFades();
    EXPECT_FALSE(Tile("Study")->IsVisible());
    EXPECT_EQ(xRange(), std::pair(-4.0f, 0.0f));

    Tile("Hall")->Hide(true);
    FinishFades();
    EXPECT_FALSE(Tile("Hall")->IsVisible());
    EXPECT_EQ(xRange(), std::pair(-4.0f, 0.0f)) << "no visible tile: the last bounds stay";
    EXPECT_TRUE(TM::HasTileBeenRevealed(Tile("Hall"), true)) << "a hidden tile keeps its marks";

    Tile("Cellar")->Reveal(false, false);
    // The cellar alone spans 1 to 3. The kept bounds are replaced, not widened, or the range would
    // be -4 to 4. A reveal without notice moves the bounds as well.
    EXPECT_EQ(xRange(), std::pair(0.0f, 4.0f));
    Tile("Cellar")->Hide(false);
    EXPECT_FALSE(Tile("Cellar")->IsVisible()) << "an unfaded hide ends at once";
}

TEST_F(MapTiles, ARevealDuringAFadingHideKeepsTheTileShown) {
    Vor_MapTile* hall = Tile("Hall");
    hall->Reveal(true, false);
    hall->Hide(true);
    world.StepSeconds(0.2);
    // The hide switches the tile off only when its fade ends, so this reveal has to cancel that
    // ending as well as bring the alpha back to 1.
    hall->Reveal(false, true);
    FinishFades();
    EXPECT_TRUE(hall->IsVisible());
    EXPECT_FLOAT_EQ(hall->GetComponent<engine::SpriteRenderer>()->color().a, 1.0f);
    hall->Hide(true);
    FinishFades();
    EXPECT_FALSE(hall->IsVisible()) << "a later hide still ends";
}

class Board : public MapFixture {};

TEST_F(Board, HideFadesOutTheBoardAndRevealBringsBackWhatHadBeenRevealed) {
    Tile("Hall")->Reveal(true, false);
    Tile("Study")->Reveal(true, false);
    NodeAt("Door")->Reveal(false, false);
    map->Hide(true);
    FinishFades();
    for (const char* name : {"Hall", "Study", "Cellar"}) EXPECT_FALSE(Tile(name)->IsVisible()) << name;
    EXPECT_FALSE(NodeAt("Door")->IsVisible());

    // Clearing the round first proves two things: the map's reveal goes by the marks of the game,
    // and it adds no round mark of its own.
    TM::ClearTiles(true);
    map->Reveal(true);
    EXPECT_TRUE(Tile("Hall")->IsVisible()) << "at once";
    EXPECT_FLOAT_EQ(Tile("Hall")->GetComponent<engine::SpriteRenderer>()->color().a, 1.0f);
    EXPECT_TRUE(Tile("Study")->IsVisible());
    EXPECT_FALSE(Tile("Cellar")->IsVisible()) << "never revealed";
    EXPECT_TRUE(NodeAt("Door")->IsVisible());
    EXPECT_FALSE(NodeAt("Clue")->IsVisible());
    EXPECT_FALSE(TM::HasTileBeenRevealed(Tile("Hall"), true)) << "no reveal notice";
    // The study ends at 1, plus the border of 1. Had the cellar been shown, the result would be 4.
    EXPECT_EQ(MapBounds::GetBounds().max().x, 2.0f);
}

TEST_F(Board, AMapWithoutTilesOrNodesReportsItAndChangesNothing) {
    struct Case {
        const char* missing;
        const char* error;
    };
    Vor_MapTile* cellar = Tile("Cellar");
    TM::AddTile(cellar, false);  // a reveal of its map would show it
    for (const Case& c : {Case{"tiles", "No tiles found for map"}, Case{"nodes", "No nodes found for map"}}) {
        SCOPED_TRACE(c.missing);
        engine::GameObject* root = engine::GameObject::Create(std::string("Without ") + c.missing);
        // In the "nodes" case the map needs a tile, so that its search gets past the tile check.
        // The tile is moved before the map component is added.
        if (c.missing == std::string("nodes")) cellar->transform()->SetParent(root->transform());
        auto* lacking = root->AddComponent<Vor_Map>();
        world.Step();
        // Clearing after the first frame keeps anything logged at start out of the count.
        world.log().Clear();
        lacking->Reveal(false);
        lacking->Hide(false);
        // One error comes from Reveal and one from Hide. The "tiles" root has no nodes either, so
        // a total of 2 also shows that the first lack ends the call.
        EXPECT_EQ(world.log().Count(engine::LogType::Error), 2u);
        EXPECT_TRUE(world.log().Has(engine::LogType::Error, c.error));
    }
    EXPECT_FALSE(cellar->IsVisible());
}

}  // namespace
}  // namespace vortest
