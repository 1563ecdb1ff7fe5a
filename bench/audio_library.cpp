// The game audio controller's creation on the app root: every clip under resources/Audio read
// and registered by the identifiers' naming rule, from a cold resource cache, as at start-up.
// Goal: under 40 ms in a release build (it runs during start-up).

#include <benchmark/benchmark.h>

#include "BenchResources.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "session/Vor/Audio/Vor_AudioController.h"

namespace {

void AudioClipLibrary(benchmark::State& state) {
    engine::testing::HeadlessWorld headless;
    engine::RegisterAudioTypes();
    const auto resources = vor_bench::FindResources();
    if (resources.empty()) return state.SkipWithError("no resources folder");
    int clips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::assets::Resources::SetRoot(resources);  // forgets the cached clips
        engine::GameObject* root = engine::GameObject::Create("AppRoot");
        state.ResumeTiming();
        clips = root->AddComponent<Vor_AudioController>()->registeredClips();
        state.PauseTiming();
        engine::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["clips"] = clips;
}

}  // namespace

BENCHMARK(AudioClipLibrary)->Unit(benchmark::kMillisecond);
