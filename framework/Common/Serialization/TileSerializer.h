#pragma once
// TileSerializer: saves a map tile (visibility and world pose) and restores it after a load. The
// game derives its own tile serializer and record from it.

#include <memory>

#include "engine/core/Ref.h"
#include "framework/Common/Serialization/SavedRecords.h"
#include "framework/Common/Serialization/SerializerBase.h"

namespace Qor::Common {

class MapTile;

class TileSerializer : public SerializerBase {
public:
    /// The tile's cached record, refreshed; null when there is nothing to save.
    virtual std::shared_ptr<SavedTile> Save();
    /// Puts the tile back into the saved state; `saved` may be a game subclass of SavedTile.
    virtual void Load(const std::shared_ptr<SavedTile>& saved);
    MapTile* Tile() const { return _tile.get(); }

    void Start() override;

protected:
    void Unregister() override;

    engine::Ref<MapTile> _tile;
    std::shared_ptr<SavedTile> _serializedTile;
};

}  // namespace Qor::Common
