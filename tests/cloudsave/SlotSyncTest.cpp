// After a save: only the slot's changed files go up, an oversized file stays behind; a new game
// deletes the cloud copy; sign-out takes a synced save off the device and keeps the cloud's.

#include "tests/cloudsave/CloudSaveFixture.h"

namespace cloudsave_test {
namespace {

TEST_F(CloudSaveTest, ASlotSyncUploadsOnlyTheFilesThatChanged) {
    Save();
    SignInToCloud();
    FullSync();
    struct Case {
        const char* what;
        std::string log;  ///< the log's new text; empty: unchanged
        std::vector<std::string> uploaded;
    };
    const Case cases[] = {
        {"nothing changed", "", {}},
        {"only the log changed", "[1|0|MSG_A|0]\n[2|0|MSG_B|0]\n", {"Log"}},
        {"the same again", "", {}},
    };
    for (const Case& c : cases) {
        if (!c.log.empty()) WriteText(SaveLoadUtility::GetLogFilePath(), c.log);
        const std::size_t mark = LogMark();
        SyncSlot();
        EXPECT_EQ(UploadedSince(mark), c.uploaded) << c.what;
        ASSERT_EQ(cloud().CloudSlots().size(), 1u) << c.what;
        EXPECT_TRUE(cloud().CloudSlots()[0]->IsSynced) << c.what;
    }
    const std::string log = ReadText(SaveLoadUtility::GetLogFilePath());
    EXPECT_EQ(cloud().CloudSlots()[0]->FindFile("Log")->CheckSum, Md5(log));
    EXPECT_EQ(CloudObject(std::string(kGUID) + "/Log"), log);
}

TEST_F(CloudSaveTest, ASaveOverTheLimitStaysOffTheCloudAndTheOthersGoUp) {
    SaveOfSize(1000001);
    SignInToCloud();
    SyncSlot();  // no listing before it: every file is compared against nothing
    const std::string path = SaveLoadUtility::GetFilePath();
    EXPECT_TRUE(services.log().Has(engine::LogType::Warning,
                                   "File at path '" + path + "' exceed the maximum size limit and won't be uploaded."));
    const auto local = LocalSlot();
    const std::map<std::string, std::string> expected{
        {std::string(kGUID) + "/Log", Md5(local.at("Log"))},
        {std::string(kGUID) + "/GameData.dat", Md5(local.at("GameData.dat"))}};
    EXPECT_EQ(CloudObjects(), expected);
}

TEST_F(CloudSaveTest, ANewGameWhileSignedInDeletesTheCloudCopyAndListsItsSlot) {
    Save();
    SignInToCloud();
    FullSync();
    GameData::ClearSavedGameData();  // what a new game does first
    ASSERT_TRUE(StepUntilSynced());
    EXPECT_EQ(CloudObjects().size(), 1u);
    EXPECT_EQ(CloudObject("DeletedGUIDs"), R"({"GUIDs":["0000000000000000000000000000001"]})");
    EXPECT_FALSE(cloud().HasCloudData());
    for (const char* name : {"Vor_SaveGame", "Log", "GameData.dat"})
        EXPECT_TRUE(services.log().Has(engine::LogType::Log, std::string("Deleted ") + kGUID + "/" + name + " from the cloud"));
}

TEST_F(CloudSaveTest, AResetStopsASlotDeleteThatHasBegun) {
    Save();
    SignInToCloud();
    FullSync();
    GameData::ClearSavedGameData();
    ASSERT_TRUE(StepUntil([this] {
        return !cloud().CurrentRequests().empty() && cloud().CurrentRequests()[0].rfind("delete/", 0) == 0;
    }));
    cloud().Reset();  // sign-out while the first file's deletion is on its way
    // Idle at once; a routine that went on would delete the rest within this second.
    EXPECT_TRUE(cloud().IsSynced());
    services.world->StepUntil([] { return false; }, 1.0);
    const auto left = CloudObjects();
    // Only the deletion in flight went through: the last of the three files, at least, stays.
    EXPECT_GE(left.size(), 1u);
    EXPECT_FALSE(left.contains("DeletedGUIDs"));
}

TEST_F(CloudSaveTest, AFailedSlotDeleteKeepsTheSlotAndSaysSo) {
    Save();
    SignInToCloud();
    FullSync();
    store.Stop();
    GameData::ClearSavedGameData();
    ASSERT_TRUE(StepUntilSynced()) << "the failed request ends, nothing waits for it";
    EXPECT_FALSE(services.log().Contains(std::string("Deleted ") + kGUID));
    EXPECT_TRUE(services.log().Contains(std::string("Unable to delete ") + kGUID + "/"));
    EXPECT_TRUE(cloud().HasCloudData()) << "the slot is still on the cloud";
    EXPECT_TRUE(holder()->PanelVelmConnectSyncFailed->activeSelf());
}

TEST_F(CloudSaveTest, SignOutTakesOnlyASyncedSaveOffTheDevice) {
    struct Case {
        const char* what;
        bool changeAfterSync;
        bool deleted;
    };
    for (const Case c : {Case{"synced", false, true}, Case{"changed since the sync", true, false}}) {
        SaveLoadUtility::DeleteSlot(0);
        Save();
        SignInToCloud();
        FullSync();
        const auto cloudBefore = CloudObjects();
        if (c.changeAfterSync) WriteText(SaveLoadUtility::GetLogFilePath(), "[9|0|LATER|0]\n");
        const auto localBefore = LocalSlot();

        SignOut();
        EXPECT_TRUE(cloud().IsSynced()) << c.what;
        EXPECT_EQ(cloud().IsSaveCleared(), c.deleted) << c.what;
        services.world->Step(10);
        if (c.deleted) {
            EXPECT_EQ(LocalSlot(), (std::map<std::string, std::string>{{"Log", localBefore.at("Log")}})) << c.what;
        } else {
            EXPECT_EQ(LocalSlot(), localBefore) << c.what;
            EXPECT_TRUE(services.log().Contains("The local save is not synced with the cloud")) << c.what;
        }
        // The cloud copy stays: nothing reached the storage after the sign-out.
        SignInToCloud();
        EXPECT_EQ(CloudObjects(), cloudBefore) << c.what;
        for (const auto& [key, sum] : cloudBefore) DeleteCloudObject(key);
        cloud().SetIsSaveCleared(false);
        SignOut();
    }
}

TEST_F(CloudSaveTest, TheSaveRoadReopensTheLogItClosedForTheUpload) {
    using Qor::Common::MasterMessageCache;
    SignInToCloud();
    MasterMessageCache::SetLogStreamOpen(true);
    bool closedDuringSync = false;
    if (!GameData::IsInitialized()) GameData::Initialize(std::make_shared<GameDataModel>());
    ASSERT_TRUE(GameData::SaveGameData());
    WriteText(SaveLoadUtility::GetLogFilePath(), "[1|0|MSG_A|0]\n");
    GameSerializer::Save();
    ASSERT_TRUE(StepUntil([&] {
        if (cloud().IsSyncing()) closedDuringSync = !MasterMessageCache::IsLogStreamOpen();
        return closedDuringSync;
    }));
    ASSERT_TRUE(StepUntilSynced());
    services.world->Step(3);
    EXPECT_TRUE(MasterMessageCache::IsLogStreamOpen());
    EXPECT_EQ(CloudObjects().size(), 3u);
}

}  // namespace
}  // namespace cloudsave_test
