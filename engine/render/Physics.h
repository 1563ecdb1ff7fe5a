#pragma once
// Ray casts against the enabled colliders of active objects, filtered by a mask of object layers.

#include <cstdint>
#include <limits>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Layers.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera;
class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  ///< valid during the current call only
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest hit within `maxDistance` on a collider whose object's layer is in `layerMask`.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    /// The same along the camera's ray through a screen point (pixels, bottom-left origin).
    static std::optional<RaycastHit> RaycastFromScreen(const Camera& camera, glm::vec2 screenPoint,
                                                       float maxDistance = kInfinity,
                                                       std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
};

}  // namespace engine
