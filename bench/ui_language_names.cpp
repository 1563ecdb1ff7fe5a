// Laying out the fifteen native language names of the options menu (Latin, Chinese, Japanese,
// Cyrillic, Korean and Thai) with font fallback, the caches warm: what a language list pays each
// time it lays out again. Goal: under 0.2 ms for all fifteen in a release build.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchResources.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/text/Fonts.h"
#include "engine/ui/text/TextLayout.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr const char* kNames[] = {"English", "中文",     "Deutsch", "Español", "Français",
                                  "Italiano", "日本語",   "Polski",  "Português", "čeština",
                                  "русский", "한국어",   "ไทย",     "українська", "magyar"};

void BM_LanguageNamesWithFallback(benchmark::State& state) {
    testing::HeadlessWorld headless;
    RegisterRenderTypes();
    assets::Resources::SetRoot(vor_bench::FindResources());
    UIFonts::ClearCaches();
    if (!UIFonts::Default() || UIFonts::Fallbacks().size() != 2)
        return state.SkipWithError("the fonts are missing (scripts/install-deps.sh, then configure)");
    std::vector<ParsedText> names;
    for (const char* n : kNames) names.push_back(ParseMarkup(n, MarkupForms::Both));
    TextLayoutSettings settings;
    settings.font = UIFonts::Default();
    settings.fontSize = 24;
    std::size_t fonts = 0;
    for (const ParsedText& n : names)
        for (const TextPiece& p : LayoutText(n, settings).pieces) fonts += p.font != settings.font;  // warm the caches
    for (auto _ : state)
        for (const ParsedText& n : names) benchmark::DoNotOptimize(LayoutText(n, settings));
    state.counters["fallbackPieces"] = static_cast<double>(fonts);
    UIFonts::ClearCaches();
}

}  // namespace

BENCHMARK(BM_LanguageNamesWithFallback)->Unit(benchmark::kMicrosecond);
