// Tiles on the test board: hidden at first, faded in and out, the closest visible tile and the
// tile counts, and the faded move.

#include "../Nodes/BoardWorld.h"

namespace Qor::Tests {
namespace {

using Common::MapTile;
using Common::MapTileManager;

// No world or scene exists here, so the static queries have to answer without any registry to ask.
TEST(MapTileRegistry, GivesNullAndZeroWithoutARegistry) {
    EXPECT_FALSE(MapTileManager::GetClosestTile({0, 0, 0}));
    EXPECT_EQ(MapTileManager::GetTileCount(false), 0);
    EXPECT_EQ(MapTileManager::GetTileCount(true), 0);
}

class BoardTiles : public BoardWorld {
protected:
    void SetUp() override { LoadBoard(); }
};

TEST_F(BoardTiles, RevealFadesInAndTheBaseHideFadesOutButStillCounts) {
    EXPECT_EQ(MapTileManager::GetTileCount(false), 6);
    EXPECT_EQ(MapTileManager::GetTileCount(true), 0);
    MapTile* hall = TileAt("Hall");
    EXPECT_EQ(hall->Name(), "Hall");
    hall->Reveal(true, true);
    EXPECT_TRUE(hall->IsVisible());
    auto* r = hall->GetComponent<engine::SpriteRenderer>();
    // The tile already counts as visible while its alpha is 0: visibility switches at once and
    // only the colour fades.
    EXPECT_FLOAT_EQ(r->color().a, 0.0f);
    host->headless().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(r->color().a, 1.0f);
    hall->Hide(true);
    host->headless().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(r->color().a, 0.0f);
    EXPECT_EQ(MapTileManager::GetTileCount(true), 1) << "the base leaves the renderer on";
    // Hiding without a fade leaves the alpha at 0, and the unfaded reveal after it sets 1 without
    // a frame being stepped.
    hall->Hide(false);
    EXPECT_FLOAT_EQ(r->color().a, 0.0f);
    hall->Reveal(false, false);
    EXPECT_FLOAT_EQ(r->color().a, 1.0f);
    const engine::Bounds b = hall->TileBounds();
    EXPECT_EQ(b.center, glm::vec3(-2, 1, 0));
    // Extents are half sizes, so the Hall reaches from x = -3 to x = -1.
    EXPECT_FLOAT_EQ(b.extents.x, 1.0f);
}

TEST_F(BoardTiles, TheClosestTileIgnoresHiddenTilesAndKeepsTheFirstOnATie) {
    EXPECT_FALSE(MapTileManager::GetClosestTile({0, 0, 0}));
    for (const char* name : {"Study", "Cellar", "Garden"}) TileAt(name)->Reveal(false, false);
    // (0, 0) is as far from the Study (0, 1) as from the Cellar (0, -1): the first registered wins.
    EXPECT_EQ(MapTileManager::GetClosestTile({0, 0, 0}), TileAt("Study"));
    // The Hall is centred on (-2, 1), about 1.41 away, and would beat the Study at about 3.16 if
    // it were visible.
    EXPECT_EQ(MapTileManager::GetClosestTile({-3, 2, 0}), TileAt("Study")) << "the Hall is hidden";
    // Switching the renderer off is enough to make a tile hidden for the registry: the tie goes to
    // the Cellar, and of three revealed tiles two still count.
    TileAt("Study")->GetComponent<engine::Renderer>()->setEnabled(false);
    EXPECT_EQ(MapTileManager::GetClosestTile({0, 0, 0}), TileAt("Cellar"));
    EXPECT_EQ(MapTileManager::GetTileCount(true), 2);
}

TEST_F(BoardTiles, AFadedMoveFadesOutMovesAndFadesIn) {
    MapTile* tile = TileAt("Garden");
    // Starts from full alpha, so that the drop below 1 can come only from the move's own fade-out.
    tile->Reveal(false, false);
    auto* r = tile->GetComponent<engine::SpriteRenderer>();
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    tile->StartCoroutine(tile->CoroutineMove({4, -1, 0}, turned, true));
    // At 0.3 s the tile is still fading at its old place. By 0.8 s it stands at the target, and by
    // 1.4 s it is fully visible again, so it jumps while faded instead of sliding.
    host->headless().StepSeconds(0.3);
    EXPECT_LT(r->color().a, 1.0f);
    EXPECT_EQ(tile->transform()->position(), glm::vec3(2, -1, 0));
    host->headless().StepSeconds(0.5);
    EXPECT_EQ(tile->transform()->position(), glm::vec3(4, -1, 0));
    host->headless().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(r->color().a, 1.0f);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(tile->transform()->rotation(), turned), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Qor::Tests
