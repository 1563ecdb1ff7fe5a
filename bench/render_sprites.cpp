// 5,000 sprites a frame through the scene pass and SDL's software renderer, offscreen
// (1280 x 720). Goal: under 8 ms a frame in a release build. The argument is the sprites' size
// in pixels; "Rotated" turns every sprite, which takes the triangle path instead of blits;
// "ScenePassOnly" is the engine's own share, drawn into the null backend.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using namespace engine;

constexpr int kSprites = 5000;
constexpr int kWidth = 1280, kHeight = 720;

/// A sheet of eight round tokens with transparent corners, so every sprite blends.
std::shared_ptr<SpriteSheet> Tokens(int size) {
    Image img = Image::Filled(size * 8, size, {0, 0, 0, 0});
    for (int t = 0; t < 8; ++t)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float dx = x - size / 2.0f + 0.5f, dy = y - size / 2.0f + 0.5f;
                if (dx * dx + dy * dy <= size * size / 4.0f)
                    img.Set(t * size + x, y, {static_cast<std::uint8_t>(30 * t), 120, static_cast<std::uint8_t>(255 - 30 * t), 255});
            }
    std::vector<SpriteFrame> frames;
    for (int t = 0; t < 8; ++t)
        frames.push_back({.name = std::to_string(t), .rect = Rect(static_cast<float>(t * size), 0.0f, static_cast<float>(size), static_cast<float>(size))});
    auto texture = Texture::FromImage(std::move(img), "tokens");
    texture->setFilterMode(FilterMode::Point);
    return SpriteSheet::Create(texture, frames, 1.0f);  // one world unit a pixel
}

enum class Backend { Software, Null };

void DrawSprites(benchmark::State& state, bool rotated, Backend kind) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int size = static_cast<int>(state.range(0));
    testing::HeadlessWorld headless;
    QualitySettings::setVSyncCount(0);  // measure the drawing, not the wait for a vertical blank
    auto window = Window::Create({.width = kWidth, .height = kHeight});
    if (!window) return state.SkipWithError(window.error().message.c_str());
    Screen::Install(window->get());
    std::unique_ptr<RenderBackend> backend;
    if (kind == Backend::Null) {
        backend = std::make_unique<NullRenderer>();
    } else {
        auto sdl = SdlRenderer::Create((*window)->sdl(), {.kind = RendererKind::Software, .vsync = false});
        if (!sdl) return state.SkipWithError(sdl.error().message.c_str());
        backend = std::move(sdl).value();
    }
    RenderSystem render(headless.world(), std::move(backend));
    (void)SortingLayer::SetLayerNames({"Background", "Default", "Board", "Pieces"});
    const char* layers[] = {"Background", "Board", "Pieces"};

    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->setOrthographicSize(kHeight / 2.0f);
    auto sheet = Tokens(size);
    RandomGenerator rng(7);
    for (int i = 0; i < kSprites; ++i) {
        GameObject* go = GameObject::Create("Token");
        go->transform()->setPosition({rng.Range(-kWidth / 2.0f, kWidth / 2.0f), rng.Range(-kHeight / 2.0f, kHeight / 2.0f), 0});
        if (rotated) go->transform()->setRotation(glm::angleAxis(rng.Range(0.0f, 6.28f), glm::vec3(0, 0, 1)));
        auto* r = go->AddComponent<SpriteRenderer>();
        r->setSprite(sheet->Get(std::to_string(i % 8)));
        r->setSortingLayerName(layers[i % 3]);
        r->setSortingOrder(rng.Range(0, 100));
    }

    for (auto _ : state) {
        render.DrawFrame();
        render.backend().Present();
    }
    state.counters["sprites"] = static_cast<double>(render.lastFrame().quads);
    state.counters["drawCalls"] = static_cast<double>(render.lastFrame().drawCalls);
    headless.world().lifecycle().Teardown();
    Screen::Install(nullptr);
    QualitySettings::Reset();
}

void BM_Sprites(benchmark::State& state) { DrawSprites(state, false, Backend::Software); }
void BM_SpritesRotated(benchmark::State& state) { DrawSprites(state, true, Backend::Software); }
/// The scene pass alone (gather, sort, transform, cull, batch) into the null backend.
void BM_ScenePassOnly(benchmark::State& state) { DrawSprites(state, false, Backend::Null); }

}  // namespace

BENCHMARK(BM_Sprites)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesRotated)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenePassOnly)->Arg(32)->Unit(benchmark::kMillisecond);
