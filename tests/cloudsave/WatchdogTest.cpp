// The watchdog abandons a sync after 20 seconds without progress or 120 seconds in all (time the
// player spends on the conflict dialog not counted; see the conflict tests).

#include "tests/cloudsave/CloudSaveFixture.h"

namespace cloudsave_test {
namespace {

// Hands the fixture a bucket list that names only some-other-bucket, which makes each upload of
// the test below fail and leave its request entry behind. That gives the watchdog a pending list
// that never changes.
class NoBucketWatchdogTest : public CloudSaveTest {
protected:
    NoBucketWatchdogTest() : CloudSaveTest({"some-other-bucket"}) {}
};

TEST_F(NoBucketWatchdogTest, UploadsThatNeverCompleteAreAbandonedAfterTwentyIdleSeconds) {
    Save();
    SignInToCloud();
    // Runs the slot's sync routine directly. It stops syncing even though its uploads failed, so
    // from here only the watchdog can clear the list.
    cloud().StartCoroutine(cloud().CoroutineSyncCloudSlot(0, kGUID));
    ASSERT_TRUE(StepUntil([this] { return !cloud().IsSyncing(); }));
    ASSERT_EQ(cloud().CurrentRequests().size(), 3u) << "every failed upload keeps its entry";
    EXPECT_TRUE(cloud().CloudSlots().empty()) << "and leaves no record";

    // 17 idle seconds are still under the limit of 20, with room for the frames already stepped;
    // the 4 after them make 21 and cross it.
    PassSeconds(17);
    EXPECT_FALSE(services.log().Contains("Timed out during VelmConnect syncing or saving process!"));
    PassSeconds(4);
    EXPECT_TRUE(services.log().Has(engine::LogType::Error, "Timed out during VelmConnect syncing or saving process!"));
    EXPECT_TRUE(cloud().CurrentRequests().empty());
    EXPECT_TRUE(cloud().IsSynced());
    EXPECT_TRUE(holder()->PanelVelmConnectSyncFailed->activeSelf());
    PassSeconds(6);
    EXPECT_EQ(holder()->SyncingFailedTween->tweenFactor(), 0.0f) << "the notice goes after 5 seconds";
}

/// A controller whose pending requests the test changes, as transfers that keep finishing would.
class BusyCloudSave : public VorCloudSaveController {
public:
    // Starts the watchdog without a sync, so the request list alone decides what it sees.
    void StartWatchdog() { StartCoroutine(CoroutineSyncTimedOut()); }
    // Replaces the whole list with one entry; a text that differs from the last one counts as
    // progress.
    void SetRequest(const std::string& entry) { _currentRequests = {entry}; }
};

class BusyWatchdogTest : public CloudSaveTest {
protected:
    // Puts the derived controller where the fixture adds its own, and keeps a plain pointer to it;
    // the game object owns the component.
    void AddCloudSave(engine::GameObject& appRoot) override { busy = appRoot.AddComponent<BusyCloudSave>(); }
    BusyCloudSave* busy = nullptr;
};

TEST_F(BusyWatchdogTest, ASyncThatKeepsMovingIsAbandonedAfterOneHundredTwentySeconds) {
    busy->SetRequest("download/0");
    busy->StartWatchdog();
    // A new entry every second, from download/1 to download/119, keeps the idle time far below 20
    // seconds, so only the total can end the sync. At 119 seconds it has not; 1.5 more make 120.5,
    // past the limit of 120.
    for (int second = 1; second <= 119; ++second) {
        busy->SetRequest("download/" + std::to_string(second));
        PassSeconds(1);
    }
    EXPECT_FALSE(services.log().Contains("Timed out during VelmConnect syncing or saving process!"));
    PassSeconds(1.5);
    EXPECT_TRUE(services.log().Has(engine::LogType::Error, "Timed out during VelmConnect syncing or saving process!"));
    EXPECT_TRUE(busy->CurrentRequests().empty());
}

}  // namespace
}  // namespace cloudsave_test
