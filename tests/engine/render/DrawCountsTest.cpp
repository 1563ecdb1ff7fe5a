// What the scene pass sends to a backend: batching by texture, culling outside the view.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// The sorting order fixes the place in the drawing sequence, and with it which sprites are
// neighbours and can share a call.
SpriteRenderer* AddSprite(const SpritePtr& sprite, glm::vec3 at, int order = 0) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->setPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->setSprite(sprite);
    r->setSortingOrder(order);
    return r;
}

TEST(DrawCounts, RunsOfOneTextureGoInOneCallAndHiddenSpritesInNone) {
    testing::HeadlessHost host({.display = {.size = {100, 100}}});
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->setPosition({0, 0, -10});
    // On a square display a size of 5 shows x and y from -5 to 5, so the first four sprites are in
    // view and x = 50 is not.
    cam->AddComponent<Camera>()->setOrthographicSize(5);
    auto a = Sprite::Solid(Color(1, 0, 0)), b = Sprite::Solid(Color(0, 0, 1));
    AddSprite(a, {0, 0, 0}, 0);
    AddSprite(a, {1, 0, 0}, 1);
    AddSprite(b, {2, 0, 0}, 2);
    // Uses the first texture again but comes after b, so it cannot join the first run without
    // changing the order. The runs are a a, b and a: three calls for four quads.
    AddSprite(a, {3, 0, 0}, 3);
    AddSprite(a, {50, 0, 0}, 4);    // off to the right
    AddSprite(a, {0, 0, -20}, 5);   // behind the camera
    AddSprite(a, {0, 0, 2000}, 6);  // beyond the far plane
    host.Step();

    const auto& counters = host.renderer().counters();
    EXPECT_EQ(counters.frames, 1u);
    EXPECT_EQ(counters.presents, 1u);
    // An ASSERT, because the texture list is indexed below.
    ASSERT_EQ(counters.drawCalls, 3u);
    EXPECT_EQ(counters.quads, 4u);
    EXPECT_EQ(counters.textures[0], a->texture().get());
    EXPECT_EQ(counters.textures[1], b->texture().get());
    // Seven sprites less the four drawn.
    EXPECT_EQ(host.render().lastFrame().culled, 3u);
}

}  // namespace
}  // namespace engine
