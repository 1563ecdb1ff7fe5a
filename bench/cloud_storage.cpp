// Object storage on loopback s3rver. Goals in release: a put then a get of a 1 MB file under
// 40 ms; an 8 MB object's put and get raise the peak memory by under 2 MB (both stream through
// files, nothing is held whole). The counter "peak_rise_kb" gives the second.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <memory>

#include "engine/cloud/StorageClient.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/support/S3rver.h"

namespace cloud = engine::cloud;

namespace {

constexpr const char* kBucket = "vor-bench";

// Written a piece at a time, so making the file does not raise the peak itself.
void WriteFile(const std::filesystem::path& path, std::size_t bytes) {
    std::ofstream out(path, std::ios::binary);
    std::string piece(64 * 1024, '\0');
    for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>(i * 7 + 3);
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t n = std::min(left, piece.size());
        out.write(piece.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
}

long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Bench {
    engine::testing::HeadlessWorld world;
    engine::testing::TempDir dir;
    vor::test::S3rver store{{kBucket}};
    // s3rver knows the key id "S3RVER" and does not check signatures; the secret is made up.
    cloud::StorageClient client{{.credentials = {"S3RVER", "bench-secret-not-real", "bench-session"},
                                 .endpointOverride = store.address()}};

    template <class T>
    bool Run(const engine::Task<cloud::StorageOutcome<T>>& task) {
        task.Wait();
        world.Step();  // hands the completions to the main thread
        return task.Result().ok();
    }
    bool PutThenGet(const std::filesystem::path& file, const std::string& key) {
        return Run(client.PutObject(kBucket, key, file, {{"x-amz-meta-title", ""}})) &&
               Run(client.GetObject(kBucket, key, dir.path() / "got"));
    }
};

void BM_PutThenGet8MbPeakMemory(benchmark::State& state) {
    Bench bench;
    const auto file = bench.dir.path() / "eight";
    WriteFile(file, 8u << 20);
    WriteFile(bench.dir.path() / "small", 4096);
    if (!bench.PutThenGet(bench.dir.path() / "small", "warm"))
        state.SkipWithError("s3rver refused the warm-up");
    const long before = PeakKb();
    for (auto _ : state)
        if (!bench.PutThenGet(file, "id/1/eight")) state.SkipWithError("the 8 MB transfer failed");
    state.counters["peak_rise_kb"] = static_cast<double>(PeakKb() - before);
    if (std::filesystem::file_size(bench.dir.path() / "got") != (8u << 20))
        state.SkipWithError("a short download");
}
// Registered first: the peak of the process must not already hold an earlier benchmark's.
BENCHMARK(BM_PutThenGet8MbPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PutThenGet1Mb(benchmark::State& state) {
    Bench bench;
    const auto file = bench.dir.path() / "one";
    WriteFile(file, 1u << 20);
    for (auto _ : state)
        if (!bench.PutThenGet(file, "id/1/Vor_SaveGame")) state.SkipWithError("the transfer failed");
}
BENCHMARK(BM_PutThenGet1Mb)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
