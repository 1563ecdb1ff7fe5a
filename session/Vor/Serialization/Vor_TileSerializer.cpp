/*
 * Ties a map tile to its record in the binary save. Start builds the record from the tile and
 * registers the serializer, Save refreshes the round mark in that record, and Load copies the
 * saved flags into it and passes them on to the tile registry. The record and the tile are held as
 * the framework's base types, so Save and Load cast both back before they use the game's own
 * members.
 */
#include "session/Vor/Serialization/Vor_TileSerializer.h"

#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Tools/QorTools.h"
#include "session/Vor/Serialization/Vor_SaveRecords.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"

using Qor::Vor::Vor_SavedTile;

void Vor_TileSerializer::Start() {
    _fullNamePath = QorTools::GetFullName(gameObject());
    auto* tile = GetComponent<Vor_MapTile>();
    if (!tile) return;  // never registered
    _tile = engine::Ref<Qor::Common::MapTile>(tile);
    auto record = std::make_shared<Vor_SavedTile>();
    record->Name = _fullNamePath;
    record->Visible = tile->IsVisible();
    _serializedTile = std::move(record);
    Qor::Common::GameSerializer::RegisterTile(this);
}

std::shared_ptr<Qor::Common::SavedTile> Vor_TileSerializer::Save() {
    auto* record = dynamic_cast<Vor_SavedTile*>(_serializedTile.get());
    auto* tile = dynamic_cast<Vor_MapTile*>(_tile.get());
    if (!record)
        PrintSaveError("Unable to cast SavedTile to Vor_SavedTile");
    else if (!tile)
        PrintSaveError("Unable to cast MapTile to Vor_MapTile");
    else
        record->Current = Vor_MapTileManager::HasTileBeenRevealed(tile, true);
    // Runs after a failed cast too; the record's Current then keeps the value it had.
    return TileSerializer::Save();
}

void Vor_TileSerializer::Load(const std::shared_ptr<Qor::Common::SavedTile>& saved) {
    // When Start has not made a record yet, one of the game's type must exist before the base's
    // Load runs, or the cast of our record below would fail.
    if (!_serializedTile) _serializedTile = std::make_shared<Vor_SavedTile>();
    TileSerializer::Load(saved);
    const std::string savedTileName = QorTools::FullTypeName<Vor_SavedTile>();
    auto* ours = dynamic_cast<Vor_SavedTile*>(_serializedTile.get());
    const auto* theirs = dynamic_cast<const Vor_SavedTile*>(saved.get());
    if (!ours) {
        PrintLoadError("Unable to cast our SavedTile to " + savedTileName);
        return;
    }
    if (!theirs) {
        PrintLoadError("Unable to cast their SavedTile to " + savedTileName);
        return;
    }
    ours->Visible = theirs->Visible;
    ours->Current = theirs->Current;
    auto* tile = dynamic_cast<Vor_MapTile*>(_tile.get());
    if (!tile) {
        PrintLoadError("Unable to cast Tile to " + QorTools::FullTypeName<Vor_MapTile>());
        return;
    }
    // A tile saved as visible but not Current joins only the game's list, one with both flags
    // joins both lists, and a hidden one is not marked at all.
    if (theirs->Visible) Vor_MapTileManager::AddTile(tile, theirs->Current);
}
