// A golden picture of the host's visuals, drawn offscreen by SDL's software renderer on the fixed
// clock: a layered quad (art under a frame, a crack over it at 0.25), a 3 × 3 picture of quads
// sharing one material, an animation halfway through its clip, particles one second after Play,
// a flickering light, a scrolling texture, two materials in queue order, and a label mixing
// Latin, Cyrillic, Chinese, Korean and Thai.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Light2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"
#include "framework/Common/Visuals/AnimateUV.h"
#include "framework/Common/Visuals/FlickeringLightController.h"
#include "framework/Common/Visuals/MatRenderQueue.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/Golden.h"

namespace Qor::Tests {
namespace {

using namespace engine;

constexpr glm::ivec2 kSize{480, 360};

/// A picture made pixel by pixel: fn(x, y) gives the colour of each.
template <class F>
TexturePtr Paint(int w, int h, const char* name, F fn) {
    Image img = Image::Filled(w, h, {0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 c = fn(x, y);
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    TexturePtr t = Texture::FromImage(std::move(img), name);
    t->setFilterMode(FilterMode::Point);
    return t;
}

GameObject* At(const char* name, glm::vec3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    return go;
}

MeshRenderer* Quad(GameObject* go, const MaterialRef& m, glm::vec2 size, Rect uv = {0, 0, 1, 1}) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(m);
    r->setSize(size);
    r->setUvRect(uv);
    return r;
}

MaterialRef PlainMaterial(TexturePtr texture) {
    MaterialRef m = Material::Create();
    m->setMainTexture(std::move(texture));
    return m;
}

const std::vector<FontPtr>& FallbackFonts() {
    static const std::vector<FontPtr> fonts = [] {
        std::vector<FontPtr> out;
        for (const char* file : {"NotoSansCJK-Regular.ttc", "Loma.ttf"})
            if (auto f = Font::FromFile(std::string(VOR_SOURCE_DIR "/resources/Fonts/") + file)) out.push_back(*f);
        return out;
    }();
    return fonts;
}

TEST(VisualsGolden, OneSceneOfEveryVisual) {
    if (FallbackFonts().size() != 2) GTEST_SKIP() << "the fallback fonts are not installed (scripts/install-deps.sh)";
    vor_ui_test::UiWorld w(kSize, kSize);
    ui::UIFonts::SetFallbacks(FallbackFonts());
    vor_test::OffscreenRender screen(w.headless().world(), kSize);
    ASSERT_TRUE(screen.render) << screen.error;

    // The world camera: 100 pixels a unit, everything but the interface layer.
    auto* cam = At("Camera", {0, 0, -10})->AddComponent<Camera>();
    cam->setOrthographicSize(1.8f);
    cam->setBackgroundColor(Color(0.12f, 0.12f, 0.16f));
    cam->setCullingMask(~(1u << LayerMask::NameToLayer("UI")));

    // Art under a frame, a crack over it at 0.25.
    const TexturePtr art = Paint(64, 64, "art", [](int x, int y) {
        return Color32{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), ((x + y) / 8) % 2 ? std::uint8_t(200) : std::uint8_t(90), 255};
    });
    const TexturePtr frame = Paint(64, 64, "frame", [](int x, int y) {
        const bool border = x < 6 || y < 6 || x >= 58 || y >= 58;
        return border ? Color32{210, 170, 60, 255} : Color32{0, 0, 0, 0};
    });
    const TexturePtr crack = Paint(64, 64, "crack", [](int x, int y) {
        const bool line = std::abs(x - y) < 2 || std::abs(x + y / 2 - 48) < 2;
        return line ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
    });
    MaterialRef mirror = Material::Create(MaterialMode::Layered);
    mirror->setMainTexture(frame);
    mirror->setUnderTexture("_BGArt");
    mirror->SetTexture("_BGArt", art);
    mirror->setOverlayTexture("_Crack");
    mirror->SetTexture("_Crack", crack);
    mirror->setOverlayStrength("_Fade");
    mirror->SetFloat("_Fade", 0.25f);
    Quad(At("Mirror", {-1.6f, 0.9f, 0}), mirror, {1.3f, 1.3f});

    // A picture in 3 × 3 tiles of one material, a little apart.
    const TexturePtr picture = Paint(96, 96, "picture", [](int x, int y) {
        const float dx = static_cast<float>(x) - 48, dy = static_cast<float>(y) - 48;
        const bool ring = std::abs(std::sqrt(dx * dx + dy * dy) - 30) < 6;
        return ring ? Color32{240, 240, 240, 255}
                    : Color32{static_cast<std::uint8_t>(60 + x * 2), 80, static_cast<std::uint8_t>(60 + y * 2), 255};
    });
    MaterialRef tiles = PlainMaterial(picture);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Quad(At("Tile", {-0.42f + 0.42f * col, 0.48f + 0.42f * row, 0}), tiles, {0.4f, 0.4f},
                 {col / 3.0f, row / 3.0f, 1 / 3.0f, 1 / 3.0f});

    // An animation halfway through: across, larger and fading, over 2 seconds.
    GameObject* moving = At("Moving", {0, 0, 0});
    moving->SetActive(false);
    auto* sprite = moving->AddComponent<SpriteRenderer>();
    sprite->setSprite(Sprite::Solid(Color(0.3f, 0.9f, 0.4f)));
    auto* anim = moving->AddComponent<Animator>();
    AnimationClip clip;
    clip.name = "Slide";
    auto key = [](float t, glm::vec4 v, int count) {
        AnimationKey k;
        k.time = t;
        k.value.numbers = v;
        k.value.count = count;
        return k;
    };
    clip.tracks.push_back({{}, "localPosition", KeyInterpolation::Linear, {key(0, {0.9f, 1.2f, 0, 1}, 3), key(2, {2.1f, 0.6f, 0, 1}, 3)}});
    clip.tracks.push_back({{}, "localScale", KeyInterpolation::Linear, {key(0, {0.2f, 0.2f, 1, 1}, 3), key(2, {0.6f, 0.6f, 1, 1}, 3)}});
    clip.tracks.push_back({{}, "alpha", KeyInterpolation::Linear, {key(0, {1, 0, 0, 0}, 1), key(2, {0.2f, 0, 0, 0}, 1)}});
    anim->clips().push_back(clip);
    moving->SetActive(true);

    // Particles one second after Play.
    GameObject* sparks = At("Sparks", {-1.6f, -1.3f, 0});
    sparks->SetActive(false);
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->seed = 11;
    ps->rate = 60;
    ps->bursts = {{0.0f, 20}};
    ps->lifetime = {{0.8f, 1.4f}};
    ps->startSpeed = {0.4f, 1.1f};
    ps->spread = 35;
    ps->startSize = {{0.04f, 0.09f}};
    ps->endSize = 0.3f;
    ps->startColor = Color(1.0f, 0.85f, 0.4f, 1.0f);
    ps->endColor = Color(1.0f, 0.25f, 0.1f, 0.2f);
    sparks->SetActive(true);

    // A flickering light over a dark wall, mirrored in a glow material on a quad beside it.
    Quad(At("Wall", {-0.3f, -0.55f, 0}), PlainMaterial(Texture::Solid(Color(0.35f, 0.3f, 0.3f))), {1.1f, 0.9f});
    GameObject* torch = At("Torch", {-0.3f, -0.55f, 0});
    torch->SetActive(false);
    auto* light = torch->AddComponent<Light2D>();
    light->setColor(Color(1.0f, 0.7f, 0.35f));
    light->setRange(0.55f);
    light->setSortingOrder(1);
    MaterialRef glow = PlainMaterial(Texture::Solid(Color::white()));
    glow->setColor(Color(1.0f, 0.8f, 0.4f, 1.0f));
    Quad(At("Glow", {0.45f, -0.55f, 0}), glow, {0.3f, 0.9f});
    auto* flicker = torch->AddComponent<Common::FlickeringLightController>();
    flicker->TargetLight = light;
    flicker->MinIntensity = 0.6f;
    flicker->MaxIntensity = 1.6f;
    flicker->MatFakeUILight = glow;
    torch->SetActive(true);

    // A texture scrolling a quarter of its width each second (cut where it repeats).
    const TexturePtr stripes = Paint(32, 32, "stripes", [](int x, int) {
        return x < 8 ? Color32{230, 60, 60, 255} : x < 16 ? Color32{240, 220, 90, 255} : Color32{60, 90, 200, 255};
    });
    GameObject* scroller = At("Scroller", {1.2f, -0.55f, 0});
    scroller->SetActive(false);
    Quad(scroller, PlainMaterial(stripes), {0.7f, 0.7f});
    auto* uv = scroller->AddComponent<Common::AnimateUV>();
    uv->TextureName = "_MainTex";
    uv->AnimationSpeed = {0.25f, 0.0f};
    uv->UseSharedMaterial = true;
    scroller->SetActive(true);

    // Two overlapping quads: the red one's queue draws it over the blue one despite its order.
    GameObject* red = At("Red", {1.95f, -0.45f, 0});
    red->SetActive(false);
    Quad(red, PlainMaterial(Texture::Solid(Color(0.85f, 0.15f, 0.15f))), {0.5f, 0.5f})->setSortingOrder(-10);
    red->AddComponent<Common::MatRenderQueue>()->SetRenderQueue(3100);
    red->SetActive(true);
    Quad(At("Blue", {2.1f, -0.65f, 0}), PlainMaterial(Texture::Solid(Color(0.15f, 0.3f, 0.9f))), {0.5f, 0.5f})->setSortingOrder(10);

    // Five scripts on one line.
    auto* label = w.Child("label", {470, 40}, {0, -150})->AddComponent<ui::UILabel>();
    label->setFontSize(20);
    label->setAlignment(ui::TextAlignment::Center);
    label->setOverflow(ui::LabelOverflow::ClampContent);
    label->setText("Latin Кириллица 中文 한국어 ภาษาไทย");

    w.headless().StepSeconds(1.0);
    EXPECT_NEAR(anim->time(), 1.0f, 0.02f) << "halfway through the clip";
    EXPECT_GT(ps->particleCount(), 40u);

    auto image = screen.render->Capture();
    ASSERT_TRUE(image) << image.error().message;
    vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / "visuals.png");
    ui::UIFonts::SetFallbacks({});
}

}  // namespace
}  // namespace Qor::Tests
