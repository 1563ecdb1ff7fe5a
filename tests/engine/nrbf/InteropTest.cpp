// Interop with a real peer: mono's BinaryFormatter reads what we write and we read what it
// writes. One C# program (interop/Interop.cs), compiled here, does both in one mono start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Helpers.h"
#include "SampleCheck.h"
#include "tests/support/ExternalProgram.h"

namespace {

namespace fs = std::filesystem;
using Game = Qor::Common::GameSerializer::SerializedGame;

// Converting each char to uint8_t keeps its bit pattern, so bytes from 0x80 up survive the way
// through std::string.
std::vector<std::uint8_t> readFile(const fs::path& p) {
    const std::string text = vor::test::ReadFile(p);
    return {text.begin(), text.end()};
}

// Binary mode keeps the platform from translating bytes that look like line ends. The file is
// flushed and closed when out leaves scope, so it is complete before mono is started.
void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The order matters: compile the C# program, write our two files, run it once over the folder,
// then check its log and the files it left there.
TEST(NrbfInterop, MonoReadsWhatWeWriteAndWeReadWhatMonoWrites) {
    const auto mono = vor::test::MonoTools::Find();
    // A machine without mono skips the test instead of failing it.
    if (!mono) GTEST_SKIP() << "mono (mcs and mono) is not installed: MS-NRBF interop is not tested here";

    vor::test::ScratchFolder dir("vor-nrbf-interop");
    const fs::path log = dir.path / "log.txt";
    const fs::path exe = dir.path / "VorGame.exe";  // the assembly name our library name points at
    const fs::path source = fs::path(VOR_TEST_DATA) / "interop" / "Interop.cs";
    ASSERT_EQ(mono->Compile({source}, exe, log), 0) << vor::test::ReadFile(log);

    Game sample = nrbf_test::makeSample();
    nrbf_test::Released freeSample{sample};
    auto game = nrbf_test::formatter().write(sample);
    auto data = nrbf_test::formatter().write(nrbf_test::makeSampleGameData());
    // Both results are checked before either is dereferenced below.
    ASSERT_TRUE(game.ok() && data.ok());
    writeFile(dir.path / "ours-game.bin", *game);
    writeFile(dir.path / "ours-gamedata.bin", *data);

    // The program gets the folder as its argument and works on fixed file names in it. The log is
    // printed on failure because it holds the program's output.
    ASSERT_EQ(mono->Run(exe, {"exchange", dir.path.string()}, log), 0) << vor::test::ReadFile(log);
    const std::string output = vor::test::ReadFile(log);

    {
        SCOPED_TRACE("mono reads our streams");
        // The newline belongs to the pattern, so nothing may follow the file name on its line.
        EXPECT_NE(output.find("OK ours-game.bin\n"), std::string::npos) << output;
        EXPECT_NE(output.find("OK ours-gamedata.bin\n"), std::string::npos) << output;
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
        // Only this record, made of plain values and strings, is compared byte for byte. The game,
        // with its shared records, is compared by content.
        EXPECT_EQ(readFile(dir.path / "mono-gamedata.bin"), *data);
    }
    {
        SCOPED_TRACE("mono's streams survive a rewrite through the generic graph");
        const auto bytes = readFile(dir.path / "mono-game.bin");
        // parse works without class descriptions, so this step shows that the graph alone keeps
        // all that the typed read afterwards needs.
        auto graph = engine::nrbf::parse(bytes);
        ASSERT_TRUE(graph.ok()) << graph.error().describe();
        auto again = nrbf_test::formatter().read<Game>(engine::nrbf::serialize(*graph));
        ASSERT_TRUE(again.ok()) << again.error().describe();
        nrbf_test::Released freeAgain{*again};
        nrbf_test::expectSample(*again);
    }
}

}  // namespace
