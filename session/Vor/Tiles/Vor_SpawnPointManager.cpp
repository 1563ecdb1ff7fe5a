/*
 * Picks spawn points in two ways: by filtering the registry and drawing at random from the
 * matches, or by following FallbackPoint links from a given point. Validity rests on the host tile
 * that the point stored in Start, while the searches by tile look up the point's hierarchy at the
 * time of the call.
 */
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorTools.h"
#include "session/Vor/Tiles/Vor_MapTile.h"

namespace {

// FindItems gives an empty optional without a registry, which becomes null here.
Vor_SpawnPoint* RandomPointWhere(const Manager<Vor_SpawnPoint>::Predicate& filter) {
    const auto points = Vor_SpawnPointManager::FindItems(filter);
    return points ? QorTools::GetRandomElement(&*points) : nullptr;
}

}  // namespace

bool Vor_SpawnPointManager::IsSpawnPointValid(const Vor_SpawnPoint* point) {
    // The host tile is null until the point's Start has run, so a point is not valid before then.
    return point && point->HostTile() && point->HostTile()->IsVisible();
}

Vor_SpawnPoint* Vor_SpawnPointManager::GetRandomSpawnPoint() {
    return RandomPointWhere([](Vor_SpawnPoint* p) { return IsSpawnPointValid(p); });
}

Vor_SpawnPoint* Vor_SpawnPointManager::GetRandomSpawnPointOnTile(const Vor_MapTile* tile) {
    // Visibility is settled once for the single tile, so the filter only has to compare tiles.
    if (!tile || !tile->IsVisible()) return nullptr;
    return RandomPointWhere([tile](Vor_SpawnPoint* p) { return p->GetComponentInParent<Vor_MapTile>() == tile; });
}

Vor_SpawnPoint* Vor_SpawnPointManager::GetRandomSpawnPointOnTile(const std::vector<Vor_MapTile*>* tiles) {
    if (!tiles || tiles->empty()) return nullptr;
    return RandomPointWhere([tiles](Vor_SpawnPoint* p) {
        return std::find(tiles->begin(), tiles->end(), p->GetComponentInParent<Vor_MapTile>()) != tiles->end();
    });
}

Vor_SpawnPoint* Vor_SpawnPointManager::FindFallback(Vor_SpawnPoint* originalSpawnPoint) {
    if (!originalSpawnPoint) return nullptr;
    if (IsSpawnPointValid(originalSpawnPoint)) return originalSpawnPoint;
    // The tested point walks the chain one link a step, a second point one link every two steps:
    // in a loop the two meet, and only once every point of the chain has been tested.
    Vor_SpawnPoint* tested = originalSpawnPoint;
    Vor_SpawnPoint* trailing = originalSpawnPoint;
    // In the chain A, B, C and back to B with none valid, step 1 tests B, step 2 tests C and moves
    // trailing to B, and step 3 reaches B again and stops. A point that links to itself stops at
    // step 1.
    for (int step = 1; (tested = tested->FallbackPoint.get()); ++step) {
        if (IsSpawnPointValid(tested)) return tested;
        if (step % 2 == 0) trailing = trailing->FallbackPoint.get();
        if (tested == trailing) break;
    }
    // Reached both when the chain runs out and when it loops.
    QorDebug::LogError("Unable to find a fallback spawn point for " + originalSpawnPoint->ToString());
    return nullptr;
}
