#pragma once
// MapTileManager: the registry of the board's tiles. The base registers nothing itself; the
// game's manager registers the tiles under it. Static operations give null or 0 without one.

#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Tiles/MapTile.h"
#include "framework/Tools/Manager.h"

namespace Qor::Common {

class MapTileManager : public Manager<MapTile> {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>&) {}

    /// The visible tile nearest to `worldPosition` (the first registered on a tie), or null.
    static MapTile* GetClosestTile(const glm::vec3& worldPosition);
    /// All registered tiles, or with `visibleOnly` those that are IsVisible.
    static int GetTileCount(bool visibleOnly);

private:
    static MapTileManager* Published();
};

}  // namespace Qor::Common
