// Camera conversions: screen, viewport and world, at several zooms and viewports.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// Compares each axis on its own, so a failure shows which one is off. The tolerance is absolute
// and does not grow with the values.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Every camera made here carries the MainCamera tag, so a test that makes several has several
// candidates for Camera::main. The viewport is given in fractions of the screen, and the roll
// turns the camera about its viewing axis.
Camera* MakeCamera(glm::vec3 position, float size, Rect viewport = {0, 0, 1, 1}, float rollDegrees = 0) {
    GameObject* go = GameObject::Create("Camera");
    go->setTag("MainCamera");
    go->transform()->setPosition(position);
    go->transform()->setRotation(glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0, 0, 1)));
    Camera* cam = go->AddComponent<Camera>();
    cam->setOrthographicSize(size);
    cam->setRect(viewport);
    return cam;
}

TEST(Camera, MapsTheVisibleAreaOntoItsViewport) {
    testing::HeadlessHost host({.display = {.size = {1280, 720}}});
    Camera* cam = MakeCamera({2, 1, -10}, 5);
    // The camera's own x and y land in the middle of the screen. The third number is the distance
    // in front of the camera: 0 - (-10) = 10.
    ExpectNear(cam->WorldToScreenPoint({2, 1, 0}), {640, 360, 10});
    // Half the height is the size; the width follows the aspect.
    ExpectNear(cam->WorldToScreenPoint({2 + 5 * 16.0f / 9.0f, 6, 0}), {1280, 720, 10});
    // Five units below the camera is the bottom edge, so y is 0; the depth is 3 + 10 = 13.
    ExpectNear(cam->WorldToViewportPoint({2, -4, 3}), {0.5f, 0, 13});

    cam->setOrthographicSize(2.5f);  // zoomed in twice
    // The height now covers 5 units, so one unit is 720 / 5 = 144 pixels.
    ExpectNear(cam->WorldToScreenPoint({3, 1, 0}), {640 + 144, 360, 10});

    cam->setRect({0.5f, 0.0f, 0.5f, 0.5f});  // the bottom-right quarter
    EXPECT_EQ(cam->pixelRect(), (Rect{640, 0, 640, 360}));
    // The middle of the smaller area is 640 + 640 / 2 = 960 across and 360 / 2 = 180 up, as y
    // counts from the bottom.
    ExpectNear(cam->WorldToScreenPoint({2, 1, 0}), {960, 180, 10});
}

TEST(Camera, ScreenAndWorldRoundTripAtSeveralZooms) {
    testing::HeadlessHost host({.display = {.size = {1000, 600}}});
    struct Case {
        float size;
        Rect viewport;
        float roll;
    };
    const Case cases[] = {{0.5f, {0, 0, 1, 1}, 0}, {5, {0, 0, 1, 1}, 0}, {40, {0, 0, 1, 1}, 0},
                          {3, {0.25f, 0.1f, 0.5f, 0.8f}, 0}, {7.5f, {0, 0, 1, 1}, 30}};
    // The points differ in z as well, so the round trip works only if the screen point carries its
    // depth along.
    const glm::vec3 points[] = {{0, 0, 0}, {1.25f, -3.5f, 0}, {-20, 7, 2}, {0.01f, 0.02f, -4}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera({3, -2, -10}, c.size, c.viewport, c.roll);
        for (glm::vec3 p : points) {
            SCOPED_TRACE(::testing::Message() << "size " << c.size << " roll " << c.roll << " point " << p.x << "," << p.y);
            const glm::vec3 s = cam->WorldToScreenPoint(p);
            // With a larger size each pixel covers more world, and rounding errors grow with it.
            // Size 40 therefore allows 0.04, while sizes below 1 keep 0.001.
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f * std::max(1.0f, c.size));
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f * std::max(1.0f, c.size));
            ExpectNear(cam->ScreenToViewportPoint(cam->ViewportToScreenPoint({0.3f, 0.7f, 4})), {0.3f, 0.7f, 4}, 1e-5f);
        }
        // Removed at once, so cameras do not pile up from one case to the next.
        DestroyImmediate(cam->gameObject());
    }
}

TEST(Camera, RayThroughAScreenPointStartsOnTheNearPlaneAndLooksForward) {
    testing::HeadlessHost host({.display = {.size = {800, 800}}});
    Camera* cam = MakeCamera({0, 0, -10}, 4);
    const Ray ray = cam->ScreenPointToRay({600, 200});  // right of centre, below it
    // 800 pixels cover 8 units, so 100 pixels are one unit: x is (600 - 400) / 100 = 2 and y is
    // (200 - 400) / 100 = -2.
    ExpectNear(ray.origin, {2, -2, -10 + cam->nearClipPlane()});
    // The view is orthographic, so the ray runs straight ahead even from a point off the centre.
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST(Camera, MainIsTheOldestEnabledCameraTaggedMainCamera) {
    testing::HeadlessHost host;
    Camera* first = MakeCamera({0, 0, -10}, 5);
    Camera* second = MakeCamera({0, 0, -10}, 5);
    GameObject::Create("Untagged camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Switches off the whole object this time, which must count the same as a disabled component.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged camera is still enabled: it is listed here but never becomes main.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST(Camera, RefusesASizeThatIsNotPositive) {
    testing::HeadlessHost host;
    Camera* cam = MakeCamera({0, 0, -10}, 3);
    cam->setOrthographicSize(0);
    // The refused value leaves the earlier size of 3 in place.
    EXPECT_EQ(cam->orthographicSize(), 3);
    EXPECT_TRUE(host.log().Contains("orthographic size must be above 0"));
}

}  // namespace
}  // namespace engine
