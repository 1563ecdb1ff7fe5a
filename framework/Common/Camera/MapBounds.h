#pragma once
// MapBounds: the box that keeps the board camera's focus point on the revealed map, with a
// margin `Border` around it in x and y. Static operations are neutral without an instance.

#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/render/Bounds.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

class MapBounds : public SingletonBehaviour<MapBounds> {
public:
    static void Describe(engine::assets::TypeBuilder<MapBounds>& t) {
        t.Field("center", &MapBounds::_center).Field("extents", &MapBounds::_extents).Field("Border", &MapBounds::Border);
    }

    float Border = 1.0f;

    /// False without an instance.
    static bool Contains(const glm::vec3& worldPoint);
    /// The closest point of the box; the point itself without an instance.
    static glm::vec3 ClampToBounds(const glm::vec3& worldPoint);
    /// x from minX − Border to maxX + Border, y likewise; z unchanged. A range that is empty or not
    /// finite keeps the last bounds.
    static void UpdateBounds(float minX, float minY, float maxX, float maxY);
    /// Fits the box to the visible tiles of the tile registry; with none visible, the last bounds stay.
    static void UpdateBoundsToVisibleTiles();
    /// The box; an all-zero box without an instance.
    static engine::Bounds GetBounds();

protected:
    void Initialize() override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _extents{0.0f};
    engine::Bounds _bounds;
};

}  // namespace Qor::Common
