/*
 * Finds the nearest collider a ray meets. Raycast brings the direction to unit length, walks the
 * registry that enabling and disabling maintain, filters by layer and asks each remaining shape
 * for its distance. The shapes move the ray into their own local space and test it there, so
 * rotation and scale need no special handling.
 */
#include "engine/render/Collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"

namespace engine {
namespace {

// Direction components smaller than this count as parallel to a plane, which keeps them out of the
// divisions below.
constexpr float kParallel = 1e-8f;

/// The ray in the collider's local space; nullopt when the object is scaled to nothing.
std::optional<Ray> ToLocal(const Transform& t, const Ray& ray) {
    const glm::mat4& m = t.localToWorldMatrix();
    // The determinant is the volume scale: a zero scale on a single axis is enough to end here,
    // and so is a uniform scale below about 0.0001.
    if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
    const glm::mat4 inv = glm::inverse(m);
    // Not normalised: the ray parameter then stays the world distance.
    return Ray{glm::vec3(inv * glm::vec4(ray.origin, 1.0f)), glm::vec3(inv * glm::vec4(ray.direction, 0.0f))};
}

Bounds WorldBoundsOfLocalBox(const Transform& t, glm::vec3 lo, glm::vec3 hi) {
    // Starts from a real corner instead of an empty box, which would wrongly take in the world
    // origin. The loop adds the other seven, the bits of i choosing hi or lo per axis: 5 is hi.x,
    // lo.y, hi.z. All eight are needed because rotation can make any of them the outermost.
    Bounds b = Bounds::FromMinMax(t.TransformPoint(lo), t.TransformPoint(lo));
    for (int i = 1; i < 8; ++i)
        b.Encapsulate(t.TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return b;
}

}  // namespace

void Collider::OnEnable() { detail::Registry<Collider>::Add(this, slot_); }
void Collider::OnDisable() { detail::Registry<Collider>::Remove(slot_); }

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    auto local = ToLocal(*transform(), ray);
    if (!local) return std::nullopt;
    // The absolute size keeps lo at or below hi when a size is negative.
    const glm::vec3 lo = center_ - glm::abs(size_) * 0.5f, hi = center_ + glm::abs(size_) * 0.5f;
    // Slab test; the origin must be outside the box (entry distance above 0).
    float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
    // Each axis narrows the stretch of the ray that lies between its two faces; the box is hit if
    // some stretch is left after all three. For a unit box at the origin and a ray from z = -3
    // along +z, x and y leave it open and z gives 2.5 to 3.5, so the hit is at 2.5.
    for (int a = 0; a < 3; ++a) {
        const float o = local->origin[a], d = local->direction[a];
        // A parallel ray stays between these two faces for its whole length or never gets there,
        // so its origin decides.
        if (std::abs(d) < kParallel) {
            if (o < lo[a] || o > hi[a]) return std::nullopt;
            continue;
        }
        float t0 = (lo[a] - o) / d, t1 = (hi[a] - o) / d;
        // A ray running towards negative values meets the hi face first.
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return std::nullopt;
    }
    // A negative entry means the box is behind the origin or around it. An origin exactly on the
    // entry face still hits, at 0.
    if (tmin < 0.0f || tmin > maxDistance) return std::nullopt;
    return tmin;
}

Bounds BoxCollider::bounds() const {
    return WorldBoundsOfLocalBox(*transform(), center_ - glm::abs(size_) * 0.5f, center_ + glm::abs(size_) * 0.5f);
}

std::optional<float> CircleCollider::Intersect(const Ray& ray, float maxDistance) const {
    auto local = ToLocal(*transform(), ray);
    // A ray running along the disc's plane misses it, even when it lies in that plane.
    if (!local || std::abs(local->direction.z) < kParallel) return std::nullopt;
    // The disc lies at local z = 0: from local z = -4 with a local direction z of 2, the ray
    // reaches it at t = 2.
    const float t = -local->origin.z / local->direction.z;
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    const glm::vec3 p = local->GetPoint(t);
    const glm::vec2 d = glm::vec2(p) - offset_;
    if (glm::dot(d, d) > radius_ * radius_) return std::nullopt;
    return t;
}

Bounds CircleCollider::bounds() const {
    // Flat in local z, yet the world box gains depth once the object is tilted.
    const glm::vec3 lo{offset_.x - radius_, offset_.y - radius_, 0.0f};
    const glm::vec3 hi{offset_.x + radius_, offset_.y + radius_, 0.0f};
    return WorldBoundsOfLocalBox(*transform(), lo, hi);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    const float len = glm::length(ray.direction);
    // The negated tests also turn away NaN, and a zero direction before it is divided by its
    // length.
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    // Distances count in lengths of the direction, so without this a direction of length 2 would
    // report a hit 6 units away as 3 and reach twice as far as maxDistance.
    const Ray unit{ray.origin, ray.direction / len};
    std::optional<RaycastHit> best;
    for (Collider* c : detail::Registry<Collider>::items()) {
        const int layer = c->gameObject()->layer();
        // The range test must precede the shift, since shifting by a negative count is undefined.
        if (layer < 0 || layer >= LayerMask::kLayerCount || !(layerMask & (1u << layer))) continue;
        auto t = c->Intersect(unit, maxDistance);
        if (!t) continue;
        // Equal distances go to the older collider, so the answer does not depend on the live set's order.
        if (!best || *t < best->distance ||
            (*t == best->distance && c->GetInstanceID() < best->collider->GetInstanceID()))
            best = RaycastHit{c, unit.GetPoint(*t), *t};
    }
    return best;
}

std::optional<RaycastHit> Physics::RaycastFromScreen(const Camera& camera, glm::vec2 screenPoint, float maxDistance,
                                                     std::uint32_t layerMask) {
    // The hit distance and maxDistance are measured from the camera's near plane, where the ray
    // starts.
    return Raycast(camera.ScreenPointToRay(screenPoint), maxDistance, layerMask);
}

}  // namespace engine
