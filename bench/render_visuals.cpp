// One frame of the host's visuals through the frame loop and SDL's software renderer, offscreen
// (1280 x 720): 2,000 live particles in four emitters and 20 objects animated by keyframes (moved,
// scaled and faded), simulated and drawn. Goal: under 4 ms a frame in a release build.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using namespace engine;

// Fills a world with particle emitters and keyframed sprites, warms it up until the particle count
// is steady, then times single steps of the world. The render system is attached to that world, so
// a step both simulates and draws, and the loop has no draw call of its own. Window, screen and
// quality settings are prepared before the renderer is created, and the global ones are put back
// at the end.
constexpr int kEmitters = 4;
constexpr std::uint32_t kParticlesEach = 500;
constexpr int kAnimated = 20;

// count tells how many of the four numbers matter: 3 for position and scale, 1 for alpha. The rest
// are filler.
AnimationKey Key(float time, glm::vec4 v, int count) {
    AnimationKey k;
    k.time = time;
    k.value.numbers = v;
    k.value.count = count;
    return k;
}

void BM_ParticlesAndAnimations(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testing::HeadlessWorld headless;
    QualitySettings::setVSyncCount(0);  // measure the drawing, not the wait for a vertical blank
    auto window = Window::Create({.width = 1280, .height = 720});
    if (!window) return state.SkipWithError(window.error().message.c_str());
    Screen::Install(window->get());
    auto backend = SdlRenderer::Create((*window)->sdl(), {.kind = RendererKind::Software, .vsync = false});
    if (!backend) return state.SkipWithError(backend.error().message.c_str());
    RenderSystem render(headless.world(), std::move(backend).value());

    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->setPosition({0, 0, -10});
    // This is half the view's height, so 7.2 units span 720 pixels and the width covers x from
    // -6.4 to 6.4.
    cam->AddComponent<Camera>()->setOrthographicSize(3.6f);  // 100 pixels a unit

    // Each emitter keeps 500 alive: 250 a second for 2 seconds.
    const SpritePtr dot = Sprite::Solid(Color::white());
    for (int e = 0; e < kEmitters; ++e) {
        GameObject* go = GameObject::Create("Sparks");
        go->transform()->setPosition({-4.5f + 3.0f * e, -3.0f, 0});
        // Kept inactive while its fields are filled in, so the emitter becomes active with its
        // final settings.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Seeds 1 to 4 make the emitters differ from one another while each run repeats the same
        // particles.
        ps->seed = static_cast<std::uint32_t>(e + 1);
        ps->rate = 250;
        ps->maxParticles = kParticlesEach;
        // Equal ends give one fixed lifetime; a range would make the live count drift around 500.
        ps->lifetime = {{2.0f, 2.0f}};
        ps->startSpeed = {1.0f, 3.0f};
        ps->spread = 40;
        ps->startSize = {{0.04f, 0.1f}};
        ps->endSize = 0.5f;
        ps->startColor = Color(1.0f, 0.9f, 0.5f, 1.0f);
        ps->endColor = Color(1.0f, 0.3f, 0.1f, 0.2f);
        ps->sprite = dot;
        go->SetActive(true);
    }
    for (int i = 0; i < kAnimated; ++i) {
        GameObject* go = GameObject::Create("Animated");
        go->SetActive(false);
        go->AddComponent<SpriteRenderer>()->setSprite(dot);
        auto* anim = go->AddComponent<Animator>();
        AnimationClip clip;
        clip.name = "Idle";
        clip.loop = true;
        // Spreads the objects from x = -6.0 to 5.4, inside the camera's view.
        const float x = -6.0f + 0.6f * i;
        // The first and last keys are equal, so the movement loops without a jump.
        clip.tracks.push_back({{}, "localPosition", KeyInterpolation::Linear,
                               {Key(0, {x, 2, 0, 1}, 3), Key(1, {x, 3, 0, 1}, 3), Key(2, {x, 2, 0, 1}, 3)}});
        // Scale and alpha have only end keys, so at 1 second the scale is 0.4 and the alpha 0.7.
        clip.tracks.push_back({{}, "localScale", KeyInterpolation::Linear,
                               {Key(0, {0.3f, 0.3f, 1, 1}, 3), Key(2, {0.5f, 0.5f, 1, 1}, 3)}});
        clip.tracks.push_back({{}, "alpha", KeyInterpolation::Linear, {Key(0, {1, 0, 0, 0}, 1), Key(2, {0.4f, 0, 0, 0}, 1)}});
        anim->clips().push_back(clip);
        go->SetActive(true);
    }
    // Longer than the 2 second lifetime, so particles are already dying as fast as they are born
    // when timing starts.
    headless.StepSeconds(2.5);  // every emitter full

    std::size_t live = 0;
    for (auto _ : state) {
        headless.Step();
        state.PauseTiming();
        // Restarted each pass, so the counter reports the last frame and not a sum. The count is
        // taken with the clock paused.
        live = 0;
        for (const ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) live += ps->particleCount();
        state.ResumeTiming();
    }
    state.counters["particles"] = static_cast<double>(live);
    state.counters["quads"] = static_cast<double>(render.lastFrame().quads);
    // The world is torn down while the renderer and window still exist. Screen then drops its
    // pointer, because the window is destroyed when this function returns.
    headless.world().lifecycle().Teardown();
    Screen::Install(nullptr);
    QualitySettings::Reset();
}

}  // namespace

BENCHMARK(BM_ParticlesAndAnimations)->Unit(benchmark::kMillisecond);
