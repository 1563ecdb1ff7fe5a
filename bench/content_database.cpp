// The content database (goals in release):
// - ContentDatabaseLoad: a generated file of 5,000 records, parsed, built and every name resolved:
//   under 40 ms.
// - CollectionReset: the component pool rebuilt from 100 owned products, then the available
//   investigators listed (sorted by localized name): under 0.5 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Localization.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

namespace {

// Times two uses of the content database on JSON made in memory. GenerateDatabase writes records
// that refer to each other by the names Name builds, such as M_7, and both benchmarks hand the
// text to VorDatabase::FromText. ContentDatabaseLoad repeats that parse in its loop.
// CollectionReset parses once, puts the result behind the static VorDBManager, owns each product
// once and then times only the pool reset and the query. That static state, like the localized
// texts, has to be reset before the function ends.
std::string Name(const char* kind, int i) { return std::string(kind) + "_" + std::to_string(i); }

/// `products` products holding 10 monster and 20 item entries and 5 investigators each, over
/// shared pools of the other kinds, plus scenarios with a variant, up to about `total` records.
std::string GenerateDatabase(int products, int total) {
    const int investigators = products * 2, monsters = products * 4, items = products * 8;
    const int rooms = 200, events = 400;
    // Scenarios fill what the other kinds leave: for 100 products and a total of 5,000 that is
    // 5,000 - 100 - 200 - 400 - 800 - 200 - 400 = 2,900. The maximum keeps one scenario even when
    // the total is too small. products must be at least 1, since the events take a remainder by
    // monsters.
    const int scenarios = std::max(1, total - products - investigators - monsters - items - rooms - events);
    std::string out = R"({"type": "VorDatabase", "_monsterTypes": [{"name": "T_0"}, {"name": "T_1"}],)"
                      R"("_mythosEventTypes": [{"name": "E_0"}, {"name": "E_1"}], "_products": [)";
    for (int p = 0; p < products; ++p) {
        out += (p ? "," : "") + std::string(R"({"name": ")") + Name("P", p) + R"(", "ProductCode": ")" +
               (p == 0 ? std::string("QUV20") : Name("C", p)) + R"(", "_productName": ")" + Name("PN", p) +
               R"(", "Line": "Figures", "Monsters": [)";
        // The step between products is smaller than the run each one takes, so neighbours share
        // entries and no name is skipped: product 0 lists M_0 to M_9 and product 1 lists M_7 to
        // M_16. The remainder keeps later products inside the pool. Items (step 13, run 20) and
        // investigators (step 3, run 5) work the same way.
        for (int m = 0; m < 10; ++m)
            out += (m ? "," : "") + std::string(R"({"monster": ")") + Name("M", (p * 7 + m) % monsters) + R"(", "count": 2})";
        out += R"(], "Items": [)";
        for (int i = 0; i < 20; ++i)
            out += (i ? "," : "") + std::string(R"({"item": ")") + Name("I", (p * 13 + i) % items) + R"(", "count": 1})";
        out += R"(], "Investigators": [)";
        for (int i = 0; i < 5; ++i) out += (i ? "," : "") + std::string("\"") + Name("V", (p * 3 + i) % investigators) + "\"";
        out += "]}";
    }
    out += R"(], "_investigators": [)";
    for (int i = 0; i < investigators; ++i)
        out += (i ? "," : "") + std::string(R"({"name": ")") + Name("V", i) + R"(", "_id": )" + std::to_string(i) +
               R"(, "Name": ")" + Name("VN", i) + R"(", "Gender": "Female", "_specificStartingItems": [")" +
               Name("I", i % items) + R"("], "_randomStartingItems": [{"Filter": "Spells", "IncludeTraits": ["Book"]}]})";
    out += R"(], "_monsters": [)";
    for (int i = 0; i < monsters; ++i)
        out += (i ? "," : "") + std::string(R"({"name": ")") + Name("M", i) + R"(", "_id": )" + std::to_string(i) +
               R"(, "Name": ")" + Name("MN", i) + R"(", "Type": "T_)" + std::to_string(i % 2) +
               R"(", "Toughness": 3, "Traits": ["Humanoid", "Undead"], "Image": "Textures/Monsters/M"})";
    out += R"(], "_items": [)";
    for (int i = 0; i < items; ++i)
        out += (i ? "," : "") + std::string(R"({"name": ")") + Name("I", i) + R"(", "_id": )" + std::to_string(i) +
               R"(, "Name": ")" + Name("IN", i) + R"(", "Type": "Common", "Traits": ["Tool", "Small"]})";
    out += R"(], "_rooms": [)";
    for (int i = 0; i < rooms; ++i)
        out += (i ? "," : "") + std::string(R"({"name": ")") + Name("R", i) + R"(", "_id": )" + std::to_string(i + 1) +
               R"(, "Name": ")" + Name("ROOM", i) + "\"}";
    out += R"(], "_mythosEvents": [)";
    // The remainders keep each reference resolvable: event 250 has type E_0, declared at the top
    // of the text, and needs R_50 and M_250.
    for (int i = 0; i < events; ++i)
        out += (i ? "," : "") + std::string(R"({"name": ")") + Name("ME", i) + R"(", "_id": )" + std::to_string(i) +
               R"(, "Name": "event", "Type": "E_)" + std::to_string(i % 2) + R"(", "_requiredRooms": [")" +
               Name("R", i % rooms) + R"("], "_requiredMonsters": [")" + Name("M", i % monsters) + "\"]}";
    out += R"(], "_scenarios": [)";
    for (int i = 0; i < scenarios; ++i)
        out += (i ? "," : "") + std::string(R"({"name": ")") + Name("S", i) + R"(", "_id": )" + std::to_string(i) +
               R"(, "Name": ")" + Name("SN", i) + R"(", "_variants": [{"name": ")" + Name("S", i) +
               R"(_v1", "_requiredAdditionalProducts": [")" + Name("P", i % products) + R"("]}], "_blacklistedItems": [")" +
               Name("I", i % items) + R"("], "_mythosEventTypes": ["E_0", "E_1"]})";
    out += "]}";
    return out;
}

void ContentDatabaseLoad(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    const std::string text = GenerateDatabase(100, 5000);
    std::size_t records = 0;
    for (auto _ : state) {
        auto db = VorDatabase::FromText(text, "Bench/VorDatabase.json");
        // A parse that succeeds can still leave entries in loadErrors, so both are checked;
        // otherwise a database with errors would be timed as if it were whole.
        if (!db || !db.value()->loadErrors().empty()) {
            state.SkipWithError("the generated database does not load cleanly");
            return;
        }
        const VorDatabase& d = *db.value();
        records = d.GetProducts().size() + d.Investigators().size() + d.Monsters().size() + d.Items().size() +
                  d.Rooms().size() + d.MythosEvents().size() + d.Scenarios().size();
        // db goes out of scope at the end of each pass, so its destruction is part of the measured
        // time.
        benchmark::DoNotOptimize(db);
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(ContentDatabaseLoad)->Unit(benchmark::kMillisecond);

void CollectionReset(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    auto db = VorDatabase::FromText(GenerateDatabase(100, 5000), "Bench/VorDatabase.json");
    if (!db) {
        state.SkipWithError("the generated database does not load");
        return;
    }
    std::string texts = "KEY,English\n";
    // 37 and 200 share no factor, so each key gets a different name in scrambled order: VN_1
    // becomes Investigator_37 and VN_6 becomes Investigator_22. The sort by localized name thus
    // does not receive names already in key order.
    for (int i = 0; i < 200; ++i) texts += Name("VN", i) + "," + Name("Investigator", (i * 37) % 200) + "\n";
    (void)engine::ui::Localization::LoadCsv(texts, "bench");
    VorDBManager::Reset();
    VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(std::shared_ptr<VorDatabase>(std::move(db).value())));
    engine::GameObject::Create("Collection")->AddComponent<UserCollectionManager>();
    world.Step();
    for (const auto& product : VorDBManager::DB()->GetProducts()) UserCollectionManager::SetProductQuantity(product.get(), 1);
    AvailableComponentsManager& pool = *VorDBManager::CollectionManager();
    std::size_t investigators = 0;
    for (auto _ : state) {
        pool.Reset();
        auto available = VorDBManager::DB()->GetAvailableInvestigators();
        investigators = available.size();
        benchmark::DoNotOptimize(available);
    }
    state.counters["investigators"] = static_cast<double>(investigators);
    state.counters["products"] = static_cast<double>(UserCollectionManager::GetProductCollection()->size());
    // Comes after the loop and the counters, which still use the pool and the collection. It
    // leaves no database or texts behind for the next call, since the benchmark library may call
    // this function several times with different iteration counts.
    VorDBManager::Reset();
    engine::ui::Localization::Reset();
}
BENCHMARK(CollectionReset)->Unit(benchmark::kMicrosecond);

}  // namespace
