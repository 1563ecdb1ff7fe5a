/*
 * Builds the board that the tile tests share and finds its parts by name. The constructor creates
 * the registries first, then the tiles with their spawn points and the nodes, then the tile
 * registry and the map on the root, and finally runs one frame. Tests rely on the object names and
 * on the parent links made here.
 */
#include "MapFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Common/Camera/MapBounds.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"

namespace vortest {

namespace {

engine::GameObject* MakeSprite(const std::string& name, engine::Transform* parent, glm::vec3 position, float size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->setPosition(position);
    go->transform()->setLocalScale({size, size, 1.0f});
    go->AddComponent<engine::SpriteRenderer>()->setSprite(engine::Sprite::Solid(engine::Color::white()));
    return go;
}

}  // namespace

MapFixture::MapFixture() {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<Qor::Common::MapBounds>();
    managers->AddComponent<Vor_SpawnPointManager>();
    managers->AddComponent<Vor_RoomManager>();

    board = engine::GameObject::Create("Board");
    const std::pair<const char*, TileModel*> tiles[] = {{"Hall", &hallKind}, {"Study", &studyKind}, {"Cellar", &cellarKind}};
    // Tiles are 2 wide and x grows by 2, so the centres fall at -2, 0 and 2 and neighbours touch
    // without overlapping.
    float x = -2.0f;
    for (const auto& [name, kind] : tiles) {
        kind->setName(std::string("Tile_") + name);
        engine::GameObject* go = MakeSprite(name, board->transform(), {x, 0.0f, 0.0f}, 2.0f);
        // The tile points at a kind held by the fixture, so a test can change the kind through its
        // member.
        go->AddComponent<Vor_MapTile>()->Model = kind;
        engine::GameObject::Create("P_" + std::string(name), go->transform())->AddComponent<Vor_SpawnPoint>();
        x += 2.0f;
    }
    // The crate puts a plain object between P_Deep and the Cellar, which separates rules that look
    // at the direct parent from rules that climb the hierarchy.
    engine::GameObject* crate = engine::GameObject::Create("Crate", Tile("Cellar")->transform());
    engine::GameObject::Create("P_Deep", crate->transform())->AddComponent<Vor_SpawnPoint>();
    for (const char* name : {"Door", "Clue"}) MakeSprite(name, board->transform(), {0, 0, 0}, 0.5f)->AddComponent<Vor_NodeBase>();

    // The registry and the map gather what lies under the board.
    board->AddComponent<Vor_MapTileManager>();
    map = board->AddComponent<Vor_Map>();
    world.Step();
}

Vor_MapTile* MapFixture::Tile(const std::string& name) const {
    // The path starts at the root, so this finds direct children of the board only.
    engine::GameObject* go = engine::GameObject::Find("Board/" + name);
    return go ? go->GetComponent<Vor_MapTile>() : nullptr;
}

Vor_NodeBase* MapFixture::NodeAt(const std::string& name) const {
    engine::GameObject* go = engine::GameObject::Find("Board/" + name);
    return go ? go->GetComponent<Vor_NodeBase>() : nullptr;
}

Vor_SpawnPoint* MapFixture::Point(const std::string& name) const {
    // Points sit at different depths, so the search covers the whole board and compares names.
    for (Vor_SpawnPoint* p : board->GetComponentsInChildren<Vor_SpawnPoint>(true))
        if (p->gameObject()->name() == name) return p;
    return nullptr;
}

}  // namespace vortest
