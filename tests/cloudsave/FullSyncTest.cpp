// The full sync after a sign-in: nothing on either side, the device's save only, the cloud's only;
// a listing that fails; and the downloaded slot replacing what the device still holds.

#include "tests/cloudsave/CloudSaveFixture.h"

namespace cloudsave_test {
namespace {

TEST_F(CloudSaveTest, NothingOnEitherSideEndsAfterTheListing) {
    SignInToCloud();
    FullSync();
    EXPECT_FALSE(cloud().HasSyncedFiles());
    EXPECT_FALSE(cloud().HasCloudData());
    EXPECT_TRUE(CloudObjects().empty());
    EXPECT_FALSE(holder()->IsSyncing) << "the indicator goes once idle";
    EXPECT_TRUE(Foundation::CoreApplicationPlugins::IsCloudSaveSynced()) << "the root may renew the identity";
    cloud().SyncLocalAndCloud();
    EXPECT_FALSE(Foundation::CoreApplicationPlugins::IsCloudSaveSynced()) << "not while it syncs";
    ASSERT_TRUE(StepUntilSynced());
}

TEST_F(CloudSaveTest, TheDevicesSaveIsUploadedAndRecordedAsSynced) {
    Save();
    const auto local = LocalSlot();
    ASSERT_EQ(local.size(), 3u);
    SignInToCloud();
    FullSync();

    EXPECT_TRUE(cloud().HasSyncedFiles());
    std::map<std::string, std::string> expected;
    for (const auto& [name, bytes] : local) expected[std::string(kGUID) + "/" + name] = Md5(bytes);
    EXPECT_EQ(CloudObjects(), expected);
    // Every upload is recorded by the time the sync ends, so the device's copy counts as synced.
    ASSERT_EQ(cloud().CloudSlots().size(), 1u);
    const CloudSlotPtr slot = cloud().CloudSlots()[0];
    EXPECT_TRUE(slot->IsSynced);
    EXPECT_EQ(slot->FilesData.size(), 3u);
    EXPECT_EQ(slot->LocalSlotIndex, 0);
}

TEST_F(CloudSaveTest, TheCloudsSaveReplacesWhatTheDeviceHolds) {
    Save("[1|0|CLOUD_LOG|0]\n");
    const auto cloudCopy = LocalSlot();
    SignInToCloud();
    FullSync();
    // As sign-out leaves the device: the save and the record gone, an older log still there.
    SaveLoadUtility::DeleteSlot(0);
    WriteText(SaveLoadUtility::GetLogFilePath(), "[1|0|STALE_LOG|0]\n");
    cloud().Reset();

    FullSync();
    EXPECT_EQ(LocalSlot(), cloudCopy) << "the log of the same name is replaced";
    EXPECT_TRUE(cloud().HasSyncedFiles());
    ASSERT_EQ(cloud().CloudSlots().size(), 1u);
    EXPECT_TRUE(cloud().CloudSlots()[0]->IsSynced);
    EXPECT_EQ(cloud().CloudSlots()[0]->LocalSlotIndex, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "SavedGame.incoming"));
}

TEST_F(CloudSaveTest, UnexpectedKeysAreSkippedAndNeverLeaveTheSaveFolder) {
    SignInToCloud();
    const std::string id = aws()->IdentityId();
    PutCloudObject(std::string(kGUID) + "/Vor_SaveGame", "not a save");
    const std::string guid = kGUID;
    const std::vector<std::string> unexpected{"notes.txt", guid + "/", guid + "/a\\..\\b", guid + "/deeper/key"};
    for (const std::string& key : unexpected) PutCloudObject(key, "x");
    PutCloudObject("DeletedGUIDs", "{}");
    FullSync();

    for (const std::string& key : unexpected)
        EXPECT_TRUE(services.log().Has(engine::LogType::Error,
                                       "Something went wrong while getting information from file with key: " + id + "/" + key))
            << key;
    EXPECT_FALSE(services.log().Contains("file with key: " + id + "/DeletedGUIDs"));
    // The one readable key was the save, which did not read as one: removed from the cloud.
    EXPECT_TRUE(services.log().Has(engine::LogType::Warning,
                                   std::string("Removing invalid file from the cloud: ") + kGUID + "/Vor_SaveGame"));
    EXPECT_TRUE(LocalSlot().empty());
    for (const char* name : {"a\\..\\b", "b", "key", "deeper"})
        EXPECT_FALSE(fs::exists(fs::path(SaveLoadUtility::GetSaveGameDirectory()) / name)) << name;
}

class NoBucketTest : public CloudSaveTest {
protected:
    NoBucketTest() : CloudSaveTest({"some-other-bucket"}) {}
};

TEST_F(NoBucketTest, AFailedListingResetsAndShowsTheNotice) {
    SignInToCloud();
    FullSync();
    EXPECT_TRUE(services.log().Has(
        engine::LogType::Error,
        "An error occured when listing the files on the server, its not safe to sync. Sync stopped."));
    EXPECT_FALSE(cloud().IsSyncing());
    EXPECT_TRUE(cloud().CurrentRequests().empty());
    EXPECT_FALSE(cloud().HasSyncedFiles());
    EXPECT_TRUE(holder()->PanelVelmConnectSyncFailed->activeSelf());
    EXPECT_FALSE(holder()->IsSyncing);
}

}  // namespace
}  // namespace cloudsave_test
