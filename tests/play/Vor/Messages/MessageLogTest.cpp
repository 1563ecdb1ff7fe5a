// The message log: lines written and read back in the other language, the stream's errors, hostile
// lines skipped with the rest loaded, and no line lost or doubled around a save's cloud upload.

#include <string>

#include "play/Vor/MessageLog/Vor_MasterMessageCache.h"
#include "tests/play/Vor/Messages/MessageFixture.h"

namespace msgtest {
namespace {

using Filter = LocalizationFilterType;
using Qor::Common::MasterMessageCache;

class MessageLogTest : public MessageFixture {
protected:
    /// A plain message acknowledged in round `round`.
    static void Acknowledge(const char* key, int round = 1) { MasterMessageCache::AddMessage(std::string(key), round, 0); }
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(LogPath().parent_path());
        std::ofstream(LogPath(), std::ios::binary) << text;
    }
};

TEST_F(MessageLogTest, LinesAreWrittenCompactlyAndReadBackInTheOtherLanguage) {
    MasterMessageCache::OpenLogStream(LogPath().string(), false);
    Vor_LocalizationPacket value = Packet("MSG_ONE", Filter::Variable_Int);
    value.Inserts[0].VariableInt = 3;
    value.Inserts[0].Delta = -1;
    value.ResolveLocalization();
    SetParty({cora.get()});
    Vor_LocalizationPacket female = Packet("MSG_INV", Filter::RandomInvestigator);
    female.ResolveLocalization();
    Vor_LocalizationPacket key = Packet("MSG_ONE", Filter::SpecificLocalizationKey);
    key.Inserts[0].SpecificLocalizationKey = LocalizationPacket("OPT_CELLAR");
    key.ResolveLocalization();

    MasterMessageCache::AddMessage(&value, 1, 0);
    MasterMessageCache::AddMessage(&female, 1, 0);
    MasterMessageCache::AddMessage(std::string("MSG_PLAIN"), 2, 1);
    MasterMessageCache::AddMessage(&key, 2, 1);
    MasterMessageCache::AddMessage(std::string(), 2, 1);  // nothing, in memory or in the file
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"Value: 2.", "Cora hears her own noise."}));
    EXPECT_EQ(MasterMessageCache::GetMessageCount(2), 3 - 1);
    MasterMessageCache::CloseLogStream();

    EXPECT_EQ(FileLines(), (std::vector<std::string>{"[1|0|MSG_ONE|1|8|3||-1]", "[1|0|MSG_INV|1|0|0||1]",
                                                     "[2|1|MSG_PLAIN|0]", "[2|1|MSG_ONE|1|11|0|OPT_CELLAR|0]"}));
    French();
    MasterMessageCache::Load(LogPath().string());
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"Valeur : 2.", "Cora entend son propre bruit."}));
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"La porte est ouverte.", "Valeur : la cave."}));
    EXPECT_EQ(MasterMessageCache::GetMessages(2)->front().Data, 1);
    EXPECT_EQ(MasterMessageCache::GetMessages(3), nullptr);
}

TEST_F(MessageLogTest, TheGameEntryMarksTheRoundAndThePhase) {
    Vor_MasterMessageCache::AddMessage(GameData::Round(), "MSG_PLAIN");
    EXPECT_EQ(MasterMessageCache::PendingLines(), (std::vector<std::string>{"[1|0|MSG_PLAIN|0]\n"}));
}

TEST_F(MessageLogTest, StreamErrorsAreLoggedAndLoseNoLine) {
    // A second open is refused and the first stream keeps its file.
    MasterMessageCache::OpenLogStream(LogPath().string(), false);
    const auto other = host.headless().dataDir() / "Other" / "Log";
    MasterMessageCache::OpenLogStream(other.string(), false);
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Cannot open stream while another stream is currently open"));
    Acknowledge("MSG_PLAIN");
    MasterMessageCache::FlushLogStream();
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"[1|0|MSG_PLAIN|0]"}));
    EXPECT_FALSE(std::filesystem::exists(other));
    MasterMessageCache::CloseLogStream();

    // A folder that cannot be made: the open fails, and the lines wait for a stream.
    const auto blocked = host.headless().dataDir() / "Blocked";
    std::ofstream(blocked) << "a file";
    host.log().Clear();
    MasterMessageCache::OpenLogStream((blocked / "Log").string(), true);
    EXPECT_TRUE(host.log().Contains("Unable to open the message log"));
    Acknowledge("MSG_ONE");
    MasterMessageCache::FlushLogStream();
    EXPECT_EQ(MasterMessageCache::PendingLines().size(), 1u);

    // A missing file reads as no log and leaves memory as it was.
    Acknowledge("MSG_TWICE");
    MasterMessageCache::Load((host.headless().dataDir() / "Missing").string());
    EXPECT_EQ(MasterMessageCache::GetMessageCount(1), 2);
}

TEST_F(MessageLogTest, HostileLinesAreSkippedWithAWarningAndTheRestLoads) {
    struct Case {
        const char* what;
        std::string line;
    };
    const Case hostile[] = {
        {"cut short", "[1|0|MSG_PLAIN"},
        {"no closing bracket", "[1|0|MSG_PLAIN|0"},
        {"a round that is not a number", "[x|0|MSG_PLAIN|0]"},
        {"an insert cut short", "[1|0|MSG_ONE|1|8|3|]"},
        {"an insert that does not parse", "[1|0|MSG_ONE|1|8|three||0]"},
        {"a number beyond 32 bits", "[1|0|MSG_ONE|1|8|99999999999||0]"},
        {"text after a plain key", "[1|0|MSG_PLAIN|0]junk]"},
        {"no opening bracket", "1|0|MSG_PLAIN|0]"},
        {"100,000 delimiters", "[" + std::string(100000, '|') + "]"},
    };
    std::string file = "[1|0|MSG_PLAIN|0]\n";
    for (const Case& c : hostile) file += c.line + "\n[1|0|MSG_ONE|1|9|3||0]\n";
    // Counts outside 0 to 5 read no inserts and show the bare key, as the message did.
    file += "[2|0|MSG_ONE|2000000000|8|3||0]\n[2|0|MSG_ONE|-3]\n\n";
    WriteFile(file);

    MasterMessageCache::Load(LogPath().string());
    EXPECT_EQ(Texts(1).size(), 1u + std::size(hostile));
    EXPECT_EQ(Texts(1).front(), "The gate is open.");
    EXPECT_EQ(Texts(1).back(), "Value: 3.");
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"MSG_ONE", "MSG_ONE"}));
    std::vector<std::string> skipped;
    for (const engine::LogEntry& e : host.log().entries())
        if (e.type == engine::LogType::Warning && e.message.starts_with("Skipped line")) skipped.push_back(e.message);
    EXPECT_EQ(skipped.size(), std::size(hostile));
    EXPECT_TRUE(host.log().Contains("Skipped line 2 of the message log"));
}

TEST_F(MessageLogTest, AMessageAcknowledgedAroundACloudUploadIsKeptAndWrittenOnce) {
    // The save road with cloud sync: flush, the file is written (a message is acknowledged
    // meanwhile), the log closes for the upload (another message), then it is loaded and reopened.
    const std::string path = LogPath().string();
    MasterMessageCache::OpenLogStream(path, false);
    Acknowledge("MSG_PLAIN");
    MasterMessageCache::FlushLogStream();
    Acknowledge("CHOICE_NORTH");  // while the save file is written
    MasterMessageCache::CloseLogStream();
    Acknowledge("CHOICE_SOUTH");  // during the upload
    MasterMessageCache::Load(path);
    MasterMessageCache::OpenLogStream(path, true);
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"The gate is open.", "North", "South"}));

    MasterMessageCache::FlushLogStream();
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"[1|0|MSG_PLAIN|0]", "[1|0|CHOICE_NORTH|0]", "[1|0|CHOICE_SOUTH|0]"}));
}

TEST_F(MessageLogTest, ASecondSaveDuringTheFirstUploadLosesNoLine) {
    const std::string path = LogPath().string();
    MasterMessageCache::OpenLogStream(path, false);
    Acknowledge("MSG_PLAIN");
    MasterMessageCache::FlushLogStream();
    MasterMessageCache::CloseLogStream();  // the first upload begins
    Acknowledge("CHOICE_NORTH");
    MasterMessageCache::FlushLogStream();  // the second save: no stream, the line waits
    MasterMessageCache::CloseLogStream();  // the second upload begins
    Acknowledge("CHOICE_SOUTH");
    MasterMessageCache::Load(path);  // the first upload ends
    MasterMessageCache::OpenLogStream(path, true);
    MasterMessageCache::Load(path);  // the second ends; its reopen finds the stream open
    MasterMessageCache::OpenLogStream(path, true);
    EXPECT_EQ(Texts(1).size(), 3u);

    MasterMessageCache::FlushLogStream();
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"[1|0|MSG_PLAIN|0]", "[1|0|CHOICE_NORTH|0]", "[1|0|CHOICE_SOUTH|0]"}));
}

TEST_F(MessageLogTest, AReloadRebuildsEveryRoundAndTheFileOnlyGainsThePendingLines) {
    const std::string path = LogPath().string();
    MasterMessageCache::OpenLogStream(path, false);
    MasterMessageCache::SetLogStreamOpen(true);
    Acknowledge("MSG_PLAIN", 1);
    MasterMessageCache::FlushLogStream();
    Acknowledge("MSG_PLAIN", 2);
    French();
    MasterMessageCache::Reload(MasterMessageCache::kFilePath());
    EXPECT_TRUE(MasterMessageCache::IsLogStreamOpen());
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"La porte est ouverte."}));
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"La porte est ouverte."}));
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"[1|0|MSG_PLAIN|0]", "[2|0|MSG_PLAIN|0]"}));
    // A fresh log (a new game) starts without the old one's pending lines.
    Acknowledge("MSG_ONE", 3);
    MasterMessageCache::CloseLogStream();
    MasterMessageCache::OpenLogStream(path, false);
    MasterMessageCache::FlushLogStream();
    EXPECT_TRUE(FileLines().empty());
}

}  // namespace
}  // namespace msgtest
