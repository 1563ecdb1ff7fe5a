#pragma once
// A small board built in code in a headless world: three 2×2 tiles in a row (Hall at x −2, Study
// at 0, Cellar at 2), each with a kind and a spawn point, a point one object deeper on the
// Cellar, two nodes, the map and tile registry on the board's root, the spawn-point and room
// registries, and the map bounds (border 1). The first frame has run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "session/Models/RoomModel.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"
#include "session/Vor/Tiles/Vor_Map.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"

namespace vortest {

class MapFixture : public ::testing::Test {
protected:
    MapFixture();

    /// The tile, node or spawn point of that object name.
    Vor_MapTile* Tile(const std::string& name) const;
    Vor_NodeBase* NodeAt(const std::string& name) const;
    Vor_SpawnPoint* Point(const std::string& name) const;
    /// Steps past every fade.
    void FinishFades() { world.StepSeconds(0.6); }

    engine::testing::HeadlessWorld world;
    TileModel hallKind, studyKind, cellarKind;
    engine::GameObject* board = nullptr;
    Vor_Map* map = nullptr;
};

}  // namespace vortest
