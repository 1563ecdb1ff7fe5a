/*
 * Keeps two lists of revealed tiles, one for the round and one for the whole game, which tiles
 * fill on a notified reveal and the tile serializer fills on a load. A tile marked for the round
 * is also in the game's list, and clearing keeps it so: the game's list is never emptied without
 * the round's. The static operations reach the lists through Published.
 */
#include "session/Vor/Tiles/Vor_MapTileManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/Common/Camera/MapBounds.h"
#include "framework/Tools/QorTools.h"
#include "session/Vor/Tiles/Vor_MapTile.h"

namespace {

bool Contains(const std::vector<engine::Ref<Vor_MapTile>>& tiles, const Vor_MapTile* tile) {
    return std::any_of(tiles.begin(), tiles.end(), [tile](const engine::Ref<Vor_MapTile>& t) { return t.get() == tile; });
}

}  // namespace

// The cast gives null both when no instance is set and when it is of another class, so callers
// need just one test.
Vor_MapTileManager* Vor_MapTileManager::Published() { return dynamic_cast<Vor_MapTileManager*>(s_instance.get()); }

void Vor_MapTileManager::Initialize() {
    MapTileManager::Initialize();
    for (Vor_MapTile* tile : gameObject()->GetComponentsInChildren<Vor_MapTile>(true)) AddItem(tile);
}

void Vor_MapTileManager::AddTile(Vor_MapTile* tile, bool isCurrent) {
    Vor_MapTileManager* m = Published();
    if (!m || !tile) return;
    // The lists are checked separately because a tile can be new to the round but not to the game.
    // A tile from round 1 that is marked again after ClearTiles(true) joins CurrentTiles, while
    // RevealedTiles and its count stay the same.
    if (isCurrent && !Contains(m->CurrentTiles, tile)) m->CurrentTiles.emplace_back(tile);
    if (!Contains(m->RevealedTiles, tile)) m->RevealedTiles.emplace_back(tile);
}

bool Vor_MapTileManager::HasTileBeenRevealed(const Vor_MapTile* tile, bool thisRoundOnly) {
    Vor_MapTileManager* m = Published();
    if (!m || !tile) return false;
    return Contains(thisRoundOnly ? m->CurrentTiles : m->RevealedTiles, tile);
}

bool Vor_MapTileManager::HasTileBeenRevealed(const TileModel* model, bool thisRoundOnly) {
    Vor_MapTileManager* m = Published();
    if (!m || !model) return false;
    const auto& tiles = thisRoundOnly ? m->CurrentTiles : m->RevealedTiles;
    return std::any_of(tiles.begin(), tiles.end(),
                       [model](const engine::Ref<Vor_MapTile>& t) { return t && t->Model.get() == model; });
}

int Vor_MapTileManager::GetRevealedTileCount() {
    Vor_MapTileManager* m = Published();
    return m ? static_cast<int>(m->RevealedTiles.size()) : 0;
}

std::optional<std::vector<Vor_MapTile*>> Vor_MapTileManager::GetCurrentTilesCopy() {
    Vor_MapTileManager* m = Published();
    if (!m) return std::nullopt;
    std::vector<Vor_MapTile*> copy;
    copy.reserve(m->CurrentTiles.size());
    // Empty references are skipped, so the copy can be shorter than the list.
    for (const auto& t : m->CurrentTiles)
        if (t) copy.push_back(t.get());
    return copy;
}

Vor_MapTile* Vor_MapTileManager::GetRandomCurrentTile() {
    const auto tiles = GetCurrentTilesCopy();
    // The optional is empty without a registry, hence the test before it is dereferenced.
    return tiles ? QorTools::GetRandomElement(&*tiles) : nullptr;
}

void Vor_MapTileManager::ClearTiles(bool onlyCurrentTiles) {
    Vor_MapTileManager* m = Published();
    if (!m) return;
    m->CurrentTiles.clear();
    if (!onlyCurrentTiles) m->RevealedTiles.clear();
}

void Vor_MapTileManager::UpdateTileBounds() {
    if (Published()) Qor::Common::MapBounds::UpdateBoundsToVisibleTiles();
}
