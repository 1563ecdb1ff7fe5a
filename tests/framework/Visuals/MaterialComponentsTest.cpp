// The visual components that drive materials and lights: a scrolling texture offset, a faked
// flicker in a property block, a flickering light mirrored in an interface material, and a
// material's render queue.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Light2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Common/Visuals/AnimateUV.h"
#include "framework/Common/Visuals/FakeFlickeringLight.h"
#include "framework/Common/Visuals/FlickeringLightController.h"
#include "framework/Common/Visuals/MatRenderQueue.h"

namespace Qor::Tests {
namespace {

using engine::GameObject;

/// An inactive object with a quad of a shared material; components added to it wake on activation.
engine::MeshRenderer* Quad(const engine::MaterialRef& material) {
    GameObject* go = GameObject::Create("Quad");
    go->SetActive(false);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->setSharedMaterial(material);
    return r;
}

TEST(AnimateUV, AnOffsetPastOneStartsAgainAtZeroOnTheRightMaterial) {
    engine::testing::HeadlessWorld world({.frameSeconds = 0.25f});
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "shared material" : "own material");
        engine::MaterialRef material = engine::Material::Create();
        engine::MeshRenderer* r = Quad(material);
        auto* uv = r->gameObject()->AddComponent<Common::AnimateUV>();
        uv->TextureName = "_MainTex";
        uv->InitialOffset = {0.0f, 0.9f};
        uv->UseSharedMaterial = shared;
        r->gameObject()->SetActive(true);
        EXPECT_EQ(uv->TargetRenderer.get(), r) << "taken from its own object";
        EXPECT_EQ(uv->animatedMaterial() == material.get(), shared);
        EXPECT_FLOAT_EQ(uv->animatedMaterial()->GetTextureOffset("_MainTex").y, 0.9f);

        world.Step(2);  // 0.9 + 0.2 × 0.5
        EXPECT_NEAR(uv->textureOffset().y, 1.0f, 1e-5f);
        world.Step();  // 1.05: past 1, so 0 (not 0.05)
        EXPECT_FLOAT_EQ(uv->textureOffset().y, 0.0f);
        EXPECT_FLOAT_EQ(uv->animatedMaterial()->GetTextureOffset("_MainTex").y, 0.0f);
        EXPECT_EQ(material->HasTexture("_MainTex"), shared) << "the shared material is touched only when used";

        // With its own renderer disabled, the offset still runs but is not written.
        r->setEnabled(false);
        world.Step(2);
        EXPECT_NEAR(uv->textureOffset().y, 0.1f, 1e-5f);
        EXPECT_FLOAT_EQ(uv->animatedMaterial()->GetTextureOffset("_MainTex").y, 0.0f);
    }
}

TEST(FakeFlickeringLight, MovesTheIntensityOfThePropertyBlockWithinItsRange) {
    engine::testing::HeadlessWorld world({.frameSeconds = 0.05f});
    engine::MaterialRef material = engine::Material::Create();
    engine::MeshRenderer* r = Quad(material);
    auto* flicker = r->gameObject()->AddComponent<Common::FakeFlickeringLight>();
    flicker->Intensity = 1.0f;
    flicker->MinIntensity = 0.4f;
    flicker->MaxIntensity = 0.8f;
    r->gameObject()->SetActive(true);
    bool moved = false;
    for (int i = 0; i < 40; ++i) {
        world.Step();
        const float v = r->propertyBlock().GetFloat("_Intensity", -1.0f);
        EXPECT_FLOAT_EQ(v, flicker->Intensity);
        if (i >= 5) {  // the first cycle starts from 1; after it every value stays in the range
            EXPECT_GE(v, 0.4f - 1e-5f);
            EXPECT_LE(v, 0.8f + 1e-5f);
        }
        moved |= v != 1.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(material->HasFloat("_Intensity")) << "the shared material is left alone";

    // A zero duration completes each cycle at once instead of dividing by zero.
    flicker->MinDuration = flicker->MaxDuration = 0.0f;
    world.Step(3);
    EXPECT_FALSE(std::isnan(flicker->Intensity));
}

TEST(FlickeringLightController, MirrorsTheLightAsGlowAndClearsTheGlowAtTheEnd) {
    engine::testing::HeadlessWorld world({.frameSeconds = 0.05f});
    engine::MaterialRef glow = engine::Material::Create();
    glow->setColor({1.0f, 0.8f, 0.5f, 1.0f});
    GameObject* go = GameObject::Create("Torch");
    go->SetActive(false);
    auto* light = go->AddComponent<engine::Light2D>();
    light->setIntensity(1.0f);
    auto* c = go->AddComponent<Common::FlickeringLightController>();
    c->TargetLight = light;
    c->MinIntensity = 0.5f;
    c->MaxIntensity = 2.0f;
    c->MatFakeUILight = glow;
    go->SetActive(true);
    world.Step();
    // The first step of the first cycle keeps the light at 1: 1 of a maximum of 2, times 0.6.
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f);
    EXPECT_NEAR(glow->color().a, 0.3f, 1e-5f);
    for (int i = 0; i < 30; ++i) {
        world.Step();
        EXPECT_NEAR(glow->color().a, light->intensity() / 2.0f * 0.6f, 1e-5f);
        EXPECT_FLOAT_EQ(glow->color().g, 0.8f) << "only the alpha follows";
    }
    engine::DestroyImmediate(go);
    EXPECT_FLOAT_EQ(glow->color().a, 0.0f);
}

TEST(MatRenderQueue, SetsTheSharedQueueAndLeavesItAloneAtMinusOne) {
    engine::testing::HeadlessWorld world;
    engine::MaterialRef material = engine::Material::Create();
    material->setRenderQueue(2450);
    engine::MeshRenderer* r = Quad(material);
    auto* q = r->gameObject()->AddComponent<Common::MatRenderQueue>();
    r->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(material->renderQueue(), 2450) << "-1 leaves the material untouched";

    engine::MeshRenderer* other = Quad(material);
    q->SetRenderQueue(3100);
    EXPECT_EQ(other->renderQueue(), 3100) << "every user of the shared material";
    q->SetRenderQueue(-5);
    EXPECT_EQ(q->RenderQueue(), 3100) << "a negative queue takes the material's";
}

}  // namespace
}  // namespace Qor::Tests
