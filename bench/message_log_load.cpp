// The message log read back after a language change: a 5,000-line log file (plain keys and
// packets with inserts) parsed and every message rebuilt in French, as a reload does.
// Goal: under 10 ms in a release build (it runs between two frames of the options menu).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Localization.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"

namespace {

constexpr const char* kTexts = "KEY,English,French\n"
                               "MSG_PLAIN,The gate is open.,La porte est ouverte.\n"
                               "MSG_VALUE,{0} damage from {1} in {2}.,{0} dégâts de {1} dans {2}.\n"
                               "ITEM_LAMP,Storm Lantern,Lanterne tempête\n"
                               "ROOM_CELLAR,the cellar,la cave\n";

void MessageLogLoad(benchmark::State& state) {
    engine::testing::HeadlessWorld headless;
    engine::ui::Localization::Reset();
    if (!engine::ui::Localization::LoadCsv(kTexts, "bench.csv")) return state.SkipWithError("texts");
    engine::ui::Localization::SetLanguage("French");
    const auto path = headless.dataDir() / "Log";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 5000; ++i) {
            const int round = 1 + i / 250;
            if (i % 2 == 0) out << '[' << round << "|0|MSG_PLAIN|0]\n";
            else out << '[' << round << "|1|MSG_VALUE|3|8|" << i % 7 << "||1|2|0|ITEM_LAMP|0|6|0|ROOM_CELLAR|0]\n";
        }
    }
    int round1 = 0;
    for (auto _ : state) {
        Qor::Common::MasterMessageCache::Load(path.string());
        round1 = Qor::Common::MasterMessageCache::GetMessageCount(1);
    }
    state.counters["round 1"] = round1;
    Qor::Common::MasterMessageCache::Clear();
    engine::ui::Localization::Reset();
}

}  // namespace

BENCHMARK(MessageLogLoad)->Unit(benchmark::kMillisecond);
