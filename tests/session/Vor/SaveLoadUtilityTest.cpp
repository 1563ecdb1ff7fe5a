// The save slot as cloud save sees it, in the fixture's temporary data folder: the files present
// and their checksums, the slot's identity, deletion, and the one slot behind every index.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cloudsave/CloudSave/CloudSaveTools.h"
#include "engine/crypto/Digest.h"
#include "session/Vor/SaveLoadUtility.h"
#include "tests/session/Vor/SessionFixture.h"

namespace vortest {
namespace {

namespace fs = std::filesystem;
using Qor::Common::GameSerializer;
using Qor::Core::CloudSave::CloudSaveTools;

// The expected digests of the two contents the tests write most: an empty file, and the three
// bytes "abc".
constexpr const char* kMd5Empty = "d41d8cd98f00b204e9800998ecf8427e";
constexpr const char* kMd5Abc = "900150983cd24fb0d6963f7d28e17f72";

// Copies the string by its length, so zero bytes inside it are kept and no terminator is added.
std::vector<std::uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

class SaveLoadUtilityTest : public SessionFixture {
protected:
    /// A real save through the save road, its record first changed by `change`.
    template <class F>
    void SaveGame(F change) {
        // The record is changed in place before the save starts, so the file on disk carries the
        // change.
        change(*GameSerializer::GetSerializedGame());
        GameSerializer::Save();
        world.Step(3);
        // The loop sleeps without stepping the world, so it counts on the write going on outside
        // the frames and measures real time. The 20 second limit turns a stuck write into a
        // failure instead of an endless wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (GameSerializer::IsWriting()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the save file was never written";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        world.Step(3);
    }
};

TEST_F(SaveLoadUtilityTest, TheSlotListsItsFilesOnlyWithABinarySave) {
    // The two lists run in step: the checksum at a position belongs to the file name at the same
    // position.
    struct Case {
        bool save, log, data;
        std::vector<std::string> names;
        std::vector<std::string> checksums;
    };
    // The first row has a log and a record but no save, and the slot then lists nothing. In the
    // others the order is fixed as save, log, record, with absent files left out.
    const std::vector<Case> cases = {
        {false, true, true, {}, {}},
        {true, false, false, {"Vor_SaveGame"}, {kMd5Abc}},
        {true, false, true, {"Vor_SaveGame", "GameData.dat"}, {kMd5Abc, kMd5Empty}},
        {true, true, false, {"Vor_SaveGame", "Log"}, {kMd5Abc, kMd5Empty}},
        {true, true, true, {"Vor_SaveGame", "Log", "GameData.dat"}, {kMd5Abc, kMd5Empty, kMd5Empty}},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty slot. Otherwise the GameData.dat of the third row would
        // still be there in the fourth, which expects only the save and the log.
        SaveLoadUtility::DeleteSlot(0);
        // These bytes are no real save. Listing and hashing work on the file as it is and do not
        // parse it.
        if (c.save) WriteFile(SaveLoadUtility::GetFilePath(), Text("abc"));
        if (c.log) WriteFile(SaveLoadUtility::GetLogFilePath(), {});
        if (c.data) WriteFile(SaveLoadUtility::GetGameDataFilePath(), {});
        const std::string what = std::string(c.save ? "save " : "") + (c.log ? "log " : "") + (c.data ? "record" : "");

        auto files = SaveLoadUtility::GetLocalFilesData(0);
        ASSERT_TRUE(files.ok()) << files.error().message;
        std::vector<std::string> names, checksums;
        for (const auto& f : *files) {
            names.push_back(f.FileName);
            checksums.push_back(f.Checksum);
            EXPECT_EQ(fs::path(f.FilePath).parent_path(), fs::path(SaveLoadUtility::GetSaveGameDirectory())) << what;
        }
        EXPECT_EQ(names, c.names) << what;
        EXPECT_EQ(checksums, c.checksums) << what;
        auto sums = SaveLoadUtility::GetAllFileChecksumsInSlot(0);
        ASSERT_TRUE(sums.ok()) << sums.error().message;
        EXPECT_EQ(*sums, c.checksums) << what;
        // With a single slot the answer is 0 while it is free and -1 once it holds a save. A log
        // or record alone does not take it, as the first row shows.
        EXPECT_EQ(SaveLoadUtility::GetFirstFreeSlotIndex(), c.save ? -1 : 0) << what;
        EXPECT_EQ(SaveLoadUtility::SaveExists(), c.save) << what;
        EXPECT_EQ(SaveLoadUtility::LogExists(), c.log) << what;
        EXPECT_EQ(SaveLoadUtility::DataExists(), c.data) << what;
    }
    SaveLoadUtility::DeleteSlot(0);
    EXPECT_FALSE(SaveLoadUtility::SaveExists() || SaveLoadUtility::LogExists() || SaveLoadUtility::DataExists());
    SaveLoadUtility::DeleteAll();  // nothing left: nothing happens
}

TEST_F(SaveLoadUtilityTest, EveryIndexAndBackupFlagIsTheOneSlot) {
    EXPECT_EQ(SaveLoadUtility::GetSaveGameDirectory(), (world.dataDir() / "SavedGame").string());
    EXPECT_EQ(SaveLoadUtility::GetFilePath(), GameSerializer::kFilePath());
    EXPECT_EQ(SaveLoadUtility::GetLogFilePath(), SaveLoadUtility::GetSaveGameDirectory() + "/Log");
    EXPECT_EQ(SaveLoadUtility::GetGameDataFilePath(), SaveLoadUtility::GetSaveGameDirectory() + "/GameData.dat");
    WriteFile(SaveLoadUtility::GetFilePath(), Text("abc"));
    // Index 7 and the negative index are no errors: the index is accepted and makes no difference
    // to the path.
    for (int index : {0, 1, 7, -1}) {
        for (bool backup : {false, true}) {
            EXPECT_EQ(SaveLoadUtility::GetFilePath(index, backup), SaveLoadUtility::GetFilePath());
            EXPECT_EQ(SaveLoadUtility::GetLogFilePath(index, backup), SaveLoadUtility::GetLogFilePath());
            EXPECT_TRUE(SaveLoadUtility::SaveExists(index, backup));
        }
        // The backup path is the main path, so there is no second copy to fall back on.
        EXPECT_EQ(SaveLoadUtility::GetBackupFilePath(index), SaveLoadUtility::GetFilePath());
        EXPECT_EQ(SaveLoadUtility::GetBackupLogFilePath(index), SaveLoadUtility::GetLogFilePath());
        EXPECT_EQ(SaveLoadUtility::GetLocalFilesData(index)->size(), 1u);
    }
    // The file was written without naming a slot, yet deleting slot 5 removes it. Deleting through
    // any index therefore deletes the player's only save.
    SaveLoadUtility::DeleteSlot(5);
    EXPECT_FALSE(SaveLoadUtility::AnySaveExists());
}

TEST_F(SaveLoadUtilityTest, TheChecksumIsTheMd5OfTheWholeFileReadInChunks) {
    // Larger than one chunk, and not a multiple of it.
    std::string big(200'003, '\0');
    // The pattern repeats every 251 bytes, for example 28 at position 9 since 279 modulo 251 is
    // 28. A chunk that is dropped, repeated or read out of order would thus change the digest,
    // which a file of equal bytes would not show as well.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    const fs::path file = world.dataDir() / "big.bin";
    WriteFile(file, Text(big));
    auto sum = CloudSaveTools::GetFileChecksum(file.string());
    ASSERT_TRUE(sum.ok()) << sum.error().message;
    // The expected value is the digest of the whole buffer computed in one call, so it does not
    // depend on how the file is split for reading.
    EXPECT_EQ(*sum, engine::crypto::Md5Hex(engine::crypto::AsBytes(big)).value());

    WriteFile(file, Text("abc"));
    EXPECT_EQ(CloudSaveTools::GetFileChecksum(file.string()).value(), kMd5Abc);

    auto missing = CloudSaveTools::GetFileChecksum((world.dataDir() / "none.bin").string());
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("none.bin"), std::string::npos);
}

TEST_F(SaveLoadUtilityTest, TheSlotsIdentityComesFromTheSaveAtThePathGiven) {
    // An empty path stands for the slot's own save. With no save there, the call still succeeds
    // and gives empty text and a zero timestamp, so callers must look at the content and not only
    // at ok().
    auto none = SaveLoadUtility::GetSaveDataInfo("");
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none->SlotGUID, "");
    EXPECT_EQ(none->Timestamp, 0);
    EXPECT_EQ(none->ScenarioName, "");
    EXPECT_TRUE(SaveLoadUtility::GetAllSlotInfos()->empty());
    EXPECT_EQ(SaveLoadUtility::GetSaveSlotGUID(0, false).value(), "");

    SaveGame([](auto& record) { record.SaveGUID = "slot-guid"; });
    // The timestamp and scenario name are compared with the record in memory, because only the
    // slot's identifier was chosen by the test.
    const auto stored = GameSerializer::GetSerializedGame();
    auto info = SaveLoadUtility::GetSaveDataInfo("");
    ASSERT_TRUE(info.ok()) << info.error().message;
    EXPECT_EQ(info->SlotGUID, "slot-guid");
    EXPECT_EQ(info->Timestamp, stored->Timestamp);
    EXPECT_EQ(info->ScenarioName, stored->ScenarioName);
    auto slots = SaveLoadUtility::GetAllSlotInfos();
    ASSERT_TRUE(slots.ok());
    ASSERT_EQ(slots->size(), 1u);
    EXPECT_EQ(slots->at(0).SlotGUID, "slot-guid");
    EXPECT_EQ(SaveLoadUtility::GetSaveSlotGUID(3, true).value(), "slot-guid");

    // A downloaded copy elsewhere is read at its own path; a file that is no save is an error.
    const fs::path copy = world.dataDir() / "Download" / "Vor_SaveGame";
    // The slot itself is deleted right after the copy is made, so the identifier read next can
    // only come from the copy.
    WriteFile(copy, ReadFile(SaveLoadUtility::GetFilePath()));
    SaveLoadUtility::DeleteSlot(0);
    EXPECT_EQ(SaveLoadUtility::GetSaveDataInfo(copy.string())->SlotGUID, "slot-guid");
    // Unreadable content is an error, whereas the path without a file at the end of this test
    // gives the same empty result as an empty slot.
    WriteFile(copy, Text("not a save"));
    EXPECT_FALSE(SaveLoadUtility::GetSaveDataInfo(copy.string()).ok());
    EXPECT_EQ(SaveLoadUtility::GetSaveDataInfo((world.dataDir() / "none").string())->Timestamp, 0);
}

TEST_F(SaveLoadUtilityTest, TheUpgradeGivesASaveWithoutSlotIdTheDefaultOne) {
    ASSERT_TRUE(SaveLoadUtility::UpgradeAllSaveFiles().ok());  // no save: nothing
    EXPECT_FALSE(SaveLoadUtility::SaveExists());

    SaveGame([](auto& record) { record.SaveGUID = "kept"; });
    // The whole file is compared byte for byte, so the upgrade may not even rewrite a save that
    // already has an identifier.
    const auto before = ReadFile(SaveLoadUtility::GetFilePath());
    ASSERT_TRUE(SaveLoadUtility::UpgradeAllSaveFiles().ok());
    EXPECT_EQ(ReadFile(SaveLoadUtility::GetFilePath()), before);

    // The identifier is optional in the record. Resetting it saves a record with none at all,
    // which the upgrade then fills with the default.
    SaveGame([](auto& record) { record.SaveGUID.reset(); });
    ASSERT_TRUE(SaveLoadUtility::UpgradeAllSaveFiles().ok());
    EXPECT_EQ(SaveLoadUtility::GetSaveSlotGUID().value(), std::string(GameSerializer::kDefaultSaveGUID));
}

}  // namespace
}  // namespace vortest
