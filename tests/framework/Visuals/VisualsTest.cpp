// Small visual components: a turning object and a scrolling texture widget.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Common/Visuals/AnimateWidgetTexture.h"
#include "framework/Common/Visuals/RotateObject.h"

namespace Qor::Tests {
namespace {

TEST(RotateObject, TurnsFortyDegreesASecondAboutItsOwnUpAxis) {
    engine::testing::HeadlessWorld world({.frameSeconds = 0.1f});
    engine::GameObject* go = engine::GameObject::Create("Fan");
    // Tilted first, so "its own axis" differs from the world's.
    go->transform()->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    go->AddComponent<Common::RotateObject>();
    world.Step(10);
    // Ten steps of 0.1 seconds make one second, hence 40 degrees. The turn is multiplied on the
    // right of the tilt, which applies it about the object's own axis; on the left it would turn
    // about the parent's.
    const glm::quat expected =
        glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) * glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(go->transform()->localRotation(), expected)), 1.0f, 1e-4f);
}

TEST(AnimateWidgetTexture, ScrollsTheShownAreaWithoutWrapping) {
    engine::testing::HeadlessWorld world({.frameSeconds = 0.25f});
    engine::GameObject* go = engine::GameObject::Create("Clouds");
    auto* texture = go->AddComponent<engine::ui::UITexture>();
    auto* anim = go->AddComponent<Common::AnimateWidgetTexture>();
    EXPECT_EQ(anim->Target.get(), texture) << "taken from its own object";
    anim->animRate = {1.0f, -0.5f};
    // Six steps make 1.5 seconds, so rates of 1 and -0.5 give 1.5 and -0.75; wrapping would show
    // 0.5 and 0.25.
    world.Step(6);
    EXPECT_NEAR(texture->uvRect().x, 1.5f, 1e-4f);
    EXPECT_NEAR(texture->uvRect().y, -0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(texture->uvRect().width, 1.0f);
}

}  // namespace
}  // namespace Qor::Tests
