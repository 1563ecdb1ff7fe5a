// MS-NRBF write and read of a save shaped like a long game's: 2,000 records of strings, ints,
// bools and lists in a dictionary. bench/nrbf_mono.sh times the same graph with the .NET
// runtime's BinaryFormatter under mono, for comparison.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/nrbf/Formatter.h"

namespace Bench {

namespace nrbf = engine::nrbf;

// Builds a save graph and times three paths over it: writing it to a stream, reading a stream back
// into typed objects, and parsing a stream into a plain graph. The describe functions tie the
// struct fields to stream names, and one shared formatter serves both writing and reading.
// makeSave uses no random input, so equal counts give equal graphs. The read and parse benchmarks
// prepare their stream once, before the timed loop.
struct Record {
    std::optional<std::string> Name;
    std::optional<std::string> State;
    std::int32_t Index = 0;
    std::int32_t Value = 0;
    bool Visible = false;
    bool Revealed = false;
    nrbf::List<std::string> Tags;
    nrbf::List<std::int32_t> Numbers;
};

struct Save {
    std::optional<std::string> Guid;
    std::int64_t Timestamp = 0;
    nrbf::Dictionary<std::string, std::shared_ptr<Record>> Records;
};

// These strings, not the C++ identifiers, name the class and its members in the stream. Changing
// one changes the format, and the graph then differs from the one it is compared with.
void describe(nrbf::ClassDef<Record>& c) {
    c.name("Bench.Record")
        .member("Name", &Record::Name)
        .member("State", &Record::State)
        .member("Index", &Record::Index)
        .member("Value", &Record::Value)
        .member("Visible", &Record::Visible)
        .member("Revealed", &Record::Revealed)
        .member("Tags", &Record::Tags)
        .member("Numbers", &Record::Numbers);
}

void describe(nrbf::ClassDef<Save>& c) {
    c.name("Bench.Save")
        .member("Guid", &Save::Guid)
        .member("Timestamp", &Save::Timestamp)
        .member("Records", &Save::Records);
}

// The same graph as MakeSave in nrbf_mono.cs.
Save makeSave(int count) {
    Save save;
    save.Guid = "0000000000000000000000000000001";
    save.Timestamp = 638000000000000000;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<Record>();
        // For i = 45 this gives room 2, node 45, state 3, value 395 (1395 % 1000), not visible but
        // revealed, with tags tag0, room2 and kind0. The name ends in i, so each dictionary key is
        // unique.
        r->Name = "Board/Room_" + std::to_string(i / 20) + "/Node_" + std::to_string(i);
        r->State = "State " + std::to_string(i % 7);
        r->Index = i;
        r->Value = i * 31 % 1000;
        r->Visible = i % 2 == 0;
        r->Revealed = i % 3 == 0;
        r->Tags = {"tag" + std::to_string(i % 5), "room" + std::to_string(i / 20),
                   "kind" + std::to_string(i % 3)};
        r->Numbers = {i, i + 1, i * 2, -i};
        save.Records.insert(*r->Name, r);
    }
    return save;
}

nrbf::Formatter& formatter() {
    static nrbf::Formatter f;
    // The comma expression runs add once, when this static is first initialized, and yields true.
    // Record is not added here; it is reachable through the Records member of Save.
    static const bool ready = (f.add<Save>(), true);
    (void)ready;
    return f;
}

void BM_NrbfWrite(benchmark::State& state) {
    const Save save = makeSave(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = formatter().write(save);
        bytes = out->size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["stream_bytes"] = static_cast<double>(bytes);
    // The argument is the number of records, so the reported item rate is records per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NrbfWrite)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_NrbfRead(benchmark::State& state) {
    const auto bytes = formatter().write(makeSave(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto save = formatter().read<Save>(*bytes);
        if (!save) state.SkipWithError(save.error().describe().c_str());
        benchmark::DoNotOptimize(save);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NrbfRead)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace Bench

namespace Bench {

// The first half of a read alone: bytes to a graph (a fresh graph each time, as nrbf-dump parses).
void BM_NrbfParse(benchmark::State& state) {
    // Same stream as in BM_NrbfRead for the same argument, so the gap between the two times is
    // roughly the cost of turning the graph into Save and Record objects.
    const auto bytes = formatter().write(makeSave(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto graph = nrbf::parse(*bytes);
        benchmark::DoNotOptimize(graph);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NrbfParse)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace Bench
