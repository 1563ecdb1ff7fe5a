#pragma once
// Vor_MapTileManager: the registry of the board's tiles (the game's tiles under its object), with
// the tiles revealed this round and in the game, and the map bounds kept on the visible tiles.
// Static operations do nothing, or give the value noted, without a published Vor_MapTileManager.
// Main thread only.

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Common/Tiles/MapTileManager.h"

class TileModel;
class Vor_MapTile;

class Vor_MapTileManager : public Qor::Common::MapTileManager {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MapTileManager>&) {}

    /// Marks `tile` revealed in the game and, with `isCurrent`, this round (once, in order).
    static void AddTile(Vor_MapTile* tile, bool isCurrent);
    /// False for a null tile.
    static bool HasTileBeenRevealed(const Vor_MapTile* tile, bool thisRoundOnly);
    /// Some marked tile has this kind; false for a null model.
    static bool HasTileBeenRevealed(const TileModel* model, bool thisRoundOnly);
    /// The tiles revealed in the game (0).
    static int GetRevealedTileCount();
    /// A new list of this round's tiles (nullopt).
    static std::optional<std::vector<Vor_MapTile*>> GetCurrentTilesCopy();
    /// A uniformly random tile of this round, null when there is none.
    static Vor_MapTile* GetRandomCurrentTile();
    /// Forgets this round's marks, and the game's too unless `onlyCurrentTiles`.
    static void ClearTiles(bool onlyCurrentTiles);
    /// Fits the map bounds to the visible tiles; with none visible they stay as they were.
    static void UpdateTileBounds();

protected:
    /// Publishes the registry, then registers every game tile under this object, inactive ones too.
    void Initialize() override;

private:
    static Vor_MapTileManager* Published();

    /// In order of first reveal, no duplicates.
    std::vector<engine::Ref<Vor_MapTile>> CurrentTiles;
    /// Every tile revealed during the game, each once.
    std::vector<engine::Ref<Vor_MapTile>> RevealedTiles;
};
