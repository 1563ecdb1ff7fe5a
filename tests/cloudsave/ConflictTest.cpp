// Both the device and the cloud hold a save: equal copies need nothing; different ones go to the
// player; a cloud save that cannot be read or fetched never costs the device's copy.

#include "engine/ui/UIButton.h"
#include "tests/cloudsave/CloudSaveFixture.h"

namespace cloudsave_test {
namespace {

constexpr const char* kCloudLog = "[1|0|ON_THE_CLOUD|0]\n";
constexpr const char* kDeviceLog = "[1|0|ON_THE_DEVICE|0]\n[2|0|LATER|0]\n";

class ConflictTest : public CloudSaveTest {
protected:
    Qor::Drox::CloudSave::UISaveSlotConflict& dialog() { return *holder()->SaveSlotConflictDialog; }
    void Click(const char* button) {
        auto* b = dialog().gameObject()->transform()->Find(std::string("Panel/") + button);
        ASSERT_NE(b, nullptr) << button;
        b->GetComponent<engine::ui::UIButton>()->onClick.Invoke();
    }
    /// The cloud holds the save with kCloudLog; the device the same save with kDeviceLog, and cloud
    /// save has forgotten the listing (a later sign-in).
    void DifferentLogs() {
        Save(kCloudLog);
        SignInToCloud();
        FullSync();
        cloudCopy = LocalSlot();
        WriteText(SaveLoadUtility::GetLogFilePath(), kDeviceLog);
        deviceCopy = LocalSlot();
        cloud().Reset();
    }
    /// Starts the full sync and steps until the dialog shows (or the sync ends without it).
    bool SyncUntilTheDialog() {
        cloud().SyncLocalAndCloud();
        return StepUntil([this] { return dialog().IsVisible() || cloud().IsSynced(); }) && dialog().IsVisible();
    }
    std::map<std::string, std::string> Sums(const std::map<std::string, std::string>& files) {
        std::map<std::string, std::string> out;
        for (const auto& [name, bytes] : files) out[std::string(kGUID) + "/" + name] = Md5(bytes);
        return out;
    }

    std::map<std::string, std::string> cloudCopy, deviceCopy;
};

TEST_F(ConflictTest, EqualCopiesAreSyncedWithoutADialogOrADownload) {
    Save();
    SignInToCloud();
    FullSync();
    cloud().Reset();
    const std::size_t mark = LogMark();
    EXPECT_FALSE(SyncUntilTheDialog());
    ASSERT_TRUE(StepUntilSynced());
    ASSERT_EQ(cloud().CloudSlots().size(), 1u);
    EXPECT_TRUE(cloud().CloudSlots()[0]->IsSynced);
    EXPECT_TRUE(cloud().HasSyncedFiles());
    const auto entries = services.log().entries();
    for (std::size_t i = mark; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].message.find("downloaded file"), std::string::npos) << entries[i].message;
}

TEST_F(ConflictTest, ADifferentLogGoesToThePlayerWhoseFirstChoiceCounts) {
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        bool keepDevice;
    };
    const Case cases[] = {
        {"keep the device's", "KeepDevice", "KeepCloud", true},
        {"keep the cloud's", "KeepCloud", "KeepDevice", false},
    };
    for (const Case& c : cases) {
        DifferentLogs();
        ASSERT_TRUE(SyncUntilTheDialog()) << c.what;
        // Filled from both saves; equal timestamps say the device's is the newer.
        auto info = SaveLoadUtility::GetSaveDataInfo("");
        ASSERT_TRUE(info.ok());
        EXPECT_EQ(dialog().LabelLocalScenarioName->text(), info->ScenarioName.value_or("")) << c.what;
        EXPECT_EQ(dialog().LabelLocalLastModified->text().rfind("Last modified - [b]Newer[/b]\n", 0), 0u)
            << dialog().LabelLocalLastModified->text();
        EXPECT_EQ(dialog().LabelRemoteLastModified->text().rfind("Last modified - [b]Older[/b]\n", 0), 0u)
            << dialog().LabelRemoteLastModified->text();
        EXPECT_FALSE(holder()->IsSyncing) << "the indicator gives way to the dialog";

        // The watchdog waits with the player, past its whole budget.
        PassSeconds(130);
        EXPECT_FALSE(services.log().Contains("Timed out during VelmConnect syncing")) << c.what;
        ASSERT_TRUE(dialog().IsVisible()) << c.what;

        Click(c.first);
        Click(c.second);  // the same frame: ignored
        ASSERT_TRUE(StepUntilSynced()) << c.what;
        services.world->Step(30);
        EXPECT_FALSE(dialog().IsVisible()) << c.what;
        const auto kept = c.keepDevice ? deviceCopy : cloudCopy;
        EXPECT_EQ(LocalSlot(), kept) << c.what;
        EXPECT_EQ(CloudObjects(), Sums(kept)) << c.what;
        ASSERT_EQ(cloud().CloudSlots().size(), 1u) << c.what;
        EXPECT_TRUE(cloud().CloudSlots()[0]->IsSynced) << c.what;
        // The records are true: the next save of the same files uploads nothing.
        const std::size_t mark = LogMark();
        SyncSlot();
        EXPECT_TRUE(UploadedSince(mark).empty()) << c.what;

        SaveLoadUtility::DeleteSlot(0);
        for (const auto& [key, sum] : CloudObjects()) DeleteCloudObject(key);
        cloud().Reset();
    }
}

TEST_F(ConflictTest, ACloudSaveThatDoesNotReadIsReplacedByTheDevicesOnce) {
    Save();
    SignInToCloud();
    PutCloudObject(std::string(kGUID) + "/Vor_SaveGame", "no save at all");
    PutCloudObject(std::string(kGUID) + "/Log", kCloudLog);
    const auto local = LocalSlot();
    EXPECT_FALSE(SyncUntilTheDialog());
    ASSERT_TRUE(StepUntilSynced());
    EXPECT_EQ(LocalSlot(), local);
    EXPECT_EQ(CloudObjects(), Sums(local));
    EXPECT_TRUE(cloud().CloudSlots().back()->IsSynced);
    EXPECT_FALSE(services.log().Contains("Timed out during VelmConnect syncing"));
}

TEST_F(ConflictTest, ACloudSaveThatCannotBeFetchedLeavesBothCopies) {
    // The cloud's slot lacks its save (it was too large to upload from another device).
    Save();
    SignInToCloud();
    PutCloudObject(std::string(kGUID) + "/Log", kCloudLog);
    const auto local = LocalSlot();
    const auto cloudBefore = CloudObjects();
    EXPECT_FALSE(SyncUntilTheDialog());
    ASSERT_TRUE(StepUntilSynced());
    EXPECT_EQ(LocalSlot(), local);
    EXPECT_EQ(CloudObjects(), cloudBefore);
    ASSERT_EQ(cloud().CloudSlots().size(), 1u);
    EXPECT_FALSE(cloud().CloudSlots()[0]->IsSynced);
    EXPECT_TRUE(holder()->PanelVelmConnectSyncFailed->activeSelf());
    EXPECT_FALSE(services.log().Contains("Deleted " + std::string(kGUID)));
}

TEST_F(ConflictTest, KeepingTheCloudsCopyLeavesTheDeviceWholeWhenAFileFails) {
    DifferentLogs();
    PutCloudObject(std::string(kGUID) + "/GameData.dat", "not a session record");
    ASSERT_TRUE(SyncUntilTheDialog());
    Click("KeepCloud");
    ASSERT_TRUE(StepUntilSynced());
    EXPECT_EQ(LocalSlot(), deviceCopy);
    EXPECT_TRUE(services.log().Has(engine::LogType::Warning,
                                   std::string("Removing invalid file from the cloud: ") + kGUID + "/GameData.dat"));
    EXPECT_TRUE(holder()->PanelVelmConnectSyncFailed->activeSelf());
    EXPECT_FALSE(fs::exists(dir.path() / "SavedGame.incoming"));
}

}  // namespace
}  // namespace cloudsave_test
