// Interop with a real peer: mono's BinaryFormatter reads what we write and we read what it
// writes. One C# program (interop/Interop.cs), compiled here, does both in one mono start.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "Helpers.h"
#include "SampleCheck.h"

namespace {

namespace fs = std::filesystem;
using Game = Qor::Common::GameSerializer::SerializedGame;

std::optional<fs::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string quoted(const fs::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

// Runs a command, returns its exit code and fills `output` with stdout and stderr.
int run(const std::string& command, std::string& output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("vor-nrbf-interop-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

TEST(NrbfInterop, MonoReadsWhatWeWriteAndWeReadWhatMonoWrites) {
    const auto mcs = findProgram("mcs");
    const auto mono = findProgram("mono");
    if (!mcs || !mono)
        GTEST_SKIP() << "mono (mcs and mono) is not installed: MS-NRBF interop is not tested here";

    TempDir dir;
    std::string log;
    const fs::path exe = dir.path / "VorGame.exe";  // the assembly name our library name points at
    const fs::path source = fs::path(VOR_TEST_DATA) / "interop" / "Interop.cs";
    ASSERT_EQ(run(quoted(*mcs) + " -nologo -out:" + quoted(exe) + " " + quoted(source), log), 0) << log;

    Game sample = nrbf_test::makeSample();
    nrbf_test::Released freeSample{sample};
    auto game = nrbf_test::formatter().write(sample);
    auto data = nrbf_test::formatter().write(nrbf_test::makeSampleGameData());
    ASSERT_TRUE(game.ok() && data.ok());
    writeFile(dir.path / "ours-game.bin", *game);
    writeFile(dir.path / "ours-gamedata.bin", *data);

    log.clear();
    ASSERT_EQ(run(quoted(*mono) + " " + quoted(exe) + " exchange " + quoted(dir.path), log), 0) << log;

    {
        SCOPED_TRACE("mono reads our streams");
        EXPECT_NE(log.find("OK ours-game.bin\n"), std::string::npos) << log;
        EXPECT_NE(log.find("OK ours-gamedata.bin\n"), std::string::npos) << log;
    }
    {
        SCOPED_TRACE("we read mono's streams");
        auto theirs = nrbf_test::formatter().read<Game>(readFile(dir.path / "mono-game.bin"));
        ASSERT_TRUE(theirs.ok()) << theirs.error().describe();
        nrbf_test::Released freeTheirs{*theirs};
        nrbf_test::expectSample(*theirs);
        auto theirData = nrbf_test::formatter().read<GameDataModel>(readFile(dir.path / "mono-gamedata.bin"));
        ASSERT_TRUE(theirData.ok()) << theirData.error().describe();
        nrbf_test::expectSampleGameData(*theirData);
    }
    {
        SCOPED_TRACE("a flat record comes out byte for byte as the runtime writes it");
        EXPECT_EQ(readFile(dir.path / "mono-gamedata.bin"), *data);
    }
    {
        SCOPED_TRACE("mono's streams survive a rewrite through the generic graph");
        const auto bytes = readFile(dir.path / "mono-game.bin");
        auto graph = engine::nrbf::parse(bytes);
        ASSERT_TRUE(graph.ok()) << graph.error().describe();
        auto again = nrbf_test::formatter().read<Game>(engine::nrbf::serialize(*graph));
        ASSERT_TRUE(again.ok()) << again.error().describe();
        nrbf_test::Released freeAgain{*again};
        nrbf_test::expectSample(*again);
    }
}

}  // namespace
