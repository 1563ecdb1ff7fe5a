#pragma once
// Colliders for ray casts: a box and a circle on world objects. Each has an enabled flag; only
// enabled colliders on active objects are hit. Shapes live in their object's local space, so the
// transform's position, rotation and scale apply.

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/render/detail/Registry.h"

namespace engine {

class Collider : public Behaviour {
public:
    /// The distance along the ray to the first point of the shape, when the ray meets it from
    /// outside within `maxDistance`. A ray starting inside the shape does not hit it.
    virtual std::optional<float> Intersect(const Ray& ray, float maxDistance) const = 0;
    /// The world box around the shape.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    detail::RegistrySlot slot_;
};

/// A box: `center` and `size` in local units. A size of 0 on an axis makes a flat rectangle.
class BoxCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c) { center_ = c; }
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& s) { size_ = s; }

    std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
    Bounds bounds() const override;

    /// File fields: center, size.
    static void Describe(assets::TypeBuilder<BoxCollider>& t) {
        t.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
    }

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f, 1.0f, 1.0f};
};

/// A disc in the object's local x-y plane: `offset` and `radius` in local units.
class CircleCollider : public Collider {
public:
    glm::vec2 offset() const { return offset_; }
    void setOffset(const glm::vec2& o) { offset_ = o; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }

    std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
    Bounds bounds() const override;

    /// File fields: offset, radius.
    static void Describe(assets::TypeBuilder<CircleCollider>& t) {
        t.Field("offset", &CircleCollider::offset_).Field("radius", &CircleCollider::radius_);
    }

private:
    glm::vec2 offset_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
