// Colliders and ray casts: nearest hit, enabled flags, layer masks, shapes under transforms.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Physics.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// Places colliders at known positions and checks which one a ray reports, and at what distance.
// MakeCollider sets the position and layer before adding the component, and the tests then change
// sizes, flags or transforms and cast again straight away, with no frame step between. Rays are
// mostly parallel to z, so each expected hit reduces to a point-in-shape check in the xy plane.
// The last test derives its ray from a camera and a screen point.
template <class C>
C* MakeCollider(const char* name, glm::vec3 position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    go->setLayer(layer);
    return go->AddComponent<C>();
}

// Starts at z = -10 with a unit direction along +z, so a hit at height z has distance z + 10.
const Ray kForward{{0, 0, -10}, {0, 0, 1}};

TEST(Raycast, GivesTheNearestEnabledColliderOnTheMask) {
    testing::HeadlessHost host;
    // Created from farthest to nearest, so returning the first collider found would give the wrong
    // one.
    auto* far = MakeCollider<BoxCollider>("Far", {0, 0, 5});
    auto* near = MakeCollider<BoxCollider>("Near", {0, 0, 0});
    auto* nearest = MakeCollider<CircleCollider>("Nearest", {0, 0, -2}, 9);

    auto hit = Physics::Raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearest);
    // The circle is flat and lies at z = -2, so the distance is 8.
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, -2.0f, 1e-4f);

    // Layer 9 masked out: the box on layer 0 is next (its front face at z = -0.5).
    hit = Physics::Raycast(kForward, Physics::kInfinity, ~(1u << 9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);

    near->setEnabled(false);
    hit = Physics::Raycast(kForward, Physics::kInfinity, ~(1u << 9));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);

    far->gameObject()->SetActive(false);
    // Near is still disabled and Far is now inactive, and the mask leaves out the circle, so
    // nothing remains to be hit.
    EXPECT_FALSE(Physics::Raycast(kForward, Physics::kInfinity, ~(1u << 9)));
    // The mask now selects layer 9 alone. With the circle at distance 8, limits of 7.9 and 8.1
    // bracket it closely.
    EXPECT_FALSE(Physics::Raycast(kForward, 7.9f, 1u << 9)) << "beyond the maximum distance";
    EXPECT_TRUE(Physics::Raycast(kForward, 8.1f, 1u << 9));
}

TEST(Raycast, ShapesFollowTheirTransform) {
    testing::HeadlessHost host;
    // A flat 2 x 1 box turned 90 degrees and doubled: it covers x in [-1, 1], y in [-2, 2].
    auto* box = MakeCollider<BoxCollider>("Box", {0, 0, 0});
    box->setSize({2, 1, 0});
    box->transform()->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    box->transform()->setLocalScale({2, 2, 2});
    auto cast = [](glm::vec2 at) { return Physics::Raycast({{at.x, at.y, -10}, {0, 0, 1}}); };
    // Each point fails or passes only if both rotation and scale are applied: unrotated, the box
    // would cover y only from -1 to 1.
    EXPECT_TRUE(cast({0.9f, 1.9f}));
    EXPECT_FALSE(cast({1.1f, 0}));
    EXPECT_FALSE(cast({0, 2.1f}));
    DestroyImmediate(box->gameObject());

    auto* circle = MakeCollider<CircleCollider>("Circle", {5, 5, 0});
    circle->setRadius(1);
    circle->setOffset({1, 0});
    // The offset moves the centre to (6, 5). This point is about 0.92 away, inside the radius of
    // 1, while (4.9, 5) is 1.1 away. Without the offset both answers would be reversed.
    EXPECT_TRUE(cast({6.7f, 5.6f}));
    EXPECT_FALSE(cast({4.9f, 5}));
}

TEST(Raycast, ARayStartingInsideABoxDoesNotHitIt) {
    testing::HeadlessHost host;
    // The box reaches 5 units to each side of the origin, so the ray starts in its middle and
    // leaves through a face that does not count as a hit.
    MakeCollider<BoxCollider>("Room", {0, 0, 0})->setSize({10, 10, 10});
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}));
}

TEST(Raycast, FromACameraThroughAScreenPoint) {
    testing::HeadlessHost host({.display = {.size = {1000, 500}}});
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform()->setPosition({0, 0, -10});
    Camera* cam = camObject->AddComponent<Camera>();
    cam->setOrthographicSize(5);  // 20 x 10 world units on screen: 50 pixels a unit
    auto* right = MakeCollider<CircleCollider>("Right", {6, 0, 0});
    // 800 is 300 pixels right of the centre, and 300 / 50 = 6 units, the circle's x. Screen height
    // 250 is the middle, y = 0.
    auto hit = Physics::RaycastFromScreen(*cam, {800, 250});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, right);
    EXPECT_FALSE(Physics::RaycastFromScreen(*cam, {500, 250}));
    EXPECT_FALSE(Physics::RaycastFromScreen(*cam, {800, 250}, 5.0f)) << "length counts from the near plane";
}

}  // namespace
}  // namespace engine
