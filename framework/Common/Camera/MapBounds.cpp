/*
 * Maintains a box around the visible map that other camera code tests and clamps points against.
 * It starts from the scene's values and is later refitted to the visible tiles, whose combined
 * extent passes through UpdateBounds for checking and widening.
 */
#include "framework/Common/Camera/MapBounds.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "framework/Common/Tiles/MapTileManager.h"

namespace Qor::Common {

void MapBounds::Initialize() {
    // Awake runs after the file's fields are read: the box is the one set in the scene.
    _bounds = {_center, _extents};
    _bounds.extents.x += Border;
    _bounds.extents.y += Border;
    Border = std::max(Border, 1.0f);
}

bool MapBounds::Contains(const glm::vec3& worldPoint) {
    MapBounds* b = s_instance.get();
    return b && b->_bounds.Contains(worldPoint);
}

glm::vec3 MapBounds::ClampToBounds(const glm::vec3& worldPoint) {
    MapBounds* b = s_instance.get();
    if (!b) return worldPoint;
    return glm::clamp(worldPoint, b->_bounds.min(), b->_bounds.max());
}

engine::Bounds MapBounds::GetBounds() {
    MapBounds* b = s_instance.get();
    return b ? b->_bounds : engine::Bounds{};
}

void MapBounds::UpdateBounds(float minX, float minY, float maxX, float maxY) {
    MapBounds* b = s_instance.get();
    if (!b) return;
    const bool finite = std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
    if (!finite || minX > maxX || minY > maxY) return;
    const glm::vec3 lo = b->_bounds.min(), hi = b->_bounds.max();
    // Tiles spanning 0 to 10 with a Border of 1 give a box from -1 to 11. Depth comes from the old
    // box, as callers supply only x and y.
    b->_bounds = engine::Bounds::FromMinMax({minX - b->Border, minY - b->Border, lo.z}, {maxX + b->Border, maxY + b->Border, hi.z});
}

void MapBounds::UpdateBoundsToVisibleTiles() {
    if (MapTileManager::GetTileCount(true) == 0) return;
    // Starting from inverted infinities lets the first tile set both corners. If no tile
    // contributes, they stay infinite and UpdateBounds rejects them.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < MapTileManager::Count(); ++i) {
        MapTile* tile = MapTileManager::GetItemAtIndex(i);
        if (!tile || !tile->IsVisible()) continue;
        const engine::Bounds tb = tile->TileBounds();
        lo = glm::min(lo, tb.min());
        hi = glm::max(hi, tb.max());
    }
    UpdateBounds(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace Qor::Common
