#pragma once
// Vor_SpawnPointManager: the registry of the spawn points, and the choice of a point to spawn
// at: a random usable one, one on given tiles, or the first usable one down a fallback chain.
// A point is usable when its host tile is visible. Main thread only.

#include <vector>

#include "framework/Tools/Manager.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"

class Vor_MapTile;

class Vor_SpawnPointManager : public Manager<Vor_SpawnPoint> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_SpawnPointManager>&) {}

    /// The point exists and its host tile is visible.
    static bool IsSpawnPointValid(const Vor_SpawnPoint* point);
    /// A uniformly random valid registered point; null when none is or without a registry.
    static Vor_SpawnPoint* GetRandomSpawnPoint();
    /// A random registered point whose nearest tile up its hierarchy is `tile`; null for a null or
    /// hidden tile, when there is none, or without a registry.
    static Vor_SpawnPoint* GetRandomSpawnPointOnTile(const Vor_MapTile* tile);
    /// The same for any of `tiles`, visible or not; null for a null or empty list.
    static Vor_SpawnPoint* GetRandomSpawnPointOnTile(const std::vector<Vor_MapTile*>* tiles);
    /// `originalSpawnPoint` when valid, else the first valid point down its fallback chain (a loop
    /// in the chain ends the walk); null, with an error, when there is none.
    static Vor_SpawnPoint* FindFallback(Vor_SpawnPoint* originalSpawnPoint);
};
