/*
 * Registers a spawn point with its manager, finds its host tile, and supplies the text that names
 * it in error logs.
 */
#include "session/Vor/Tiles/Vor_SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"

std::string Vor_SpawnPoint::ToString() const { return gameObject()->name() + " (Vor_SpawnPoint)"; }

void Vor_SpawnPoint::Start() {
    Vor_SpawnPointManager::AddItem(this);
    // Only the direct parent is searched; a point without a host tile never passes
    // IsSpawnPointValid.
    engine::Transform* parent = transform()->parent();
    _hostTile = parent ? parent->gameObject()->GetComponent<Vor_MapTile>() : nullptr;
}
