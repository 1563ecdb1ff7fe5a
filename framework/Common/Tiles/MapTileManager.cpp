/*
 * Answers queries over the registered tiles by walking the list of the published manager.
 * Destroyed tiles are skipped in the walk, and so are tiles that are not visible.
 */
#include "framework/Common/Tiles/MapTileManager.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace Qor::Common {

// The cast gives null when no instance exists or when it is of another type.
MapTileManager* MapTileManager::Published() { return dynamic_cast<MapTileManager*>(s_instance.get()); }

MapTile* MapTileManager::GetClosestTile(const glm::vec3& worldPosition) {
    MapTileManager* m = Published();
    if (!m) return nullptr;
    MapTile* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : m->_allItems) {
        MapTile* tile = ref.get();
        if (!tile || !tile->IsVisible()) continue;
        const glm::vec3 d = tile->transform()->position() - worldPosition;
        // Squared distance orders tiles the same way and saves the root: offsets of 3 and 4 give
        // 25.
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = tile;
        }
    }
    return best;
}

int MapTileManager::GetTileCount(bool visibleOnly) {
    MapTileManager* m = Published();
    if (!m) return 0;
    if (!visibleOnly) return Count();
    int n = 0;
    for (const auto& ref : m->_allItems)
        if (MapTile* tile = ref.get(); tile && tile->IsVisible()) ++n;
    return n;
}

}  // namespace Qor::Common
