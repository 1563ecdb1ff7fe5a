// A sync killed with SIGKILL while it downloads the cloud's slot: the device keeps its old slot or
// gets the whole new one (after the next start finishes a committed replacement), never a mix; the
// cloud's objects are untouched. The sync runs in a child process: this program again, running
// only the Child case, on this test's s3rver and its own account-service stand-in.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "cloudsave/CloudSave/StagedSlot.h"
#include "tests/cloudsave/CloudSaveFixture.h"

namespace cloudsave_test {
namespace {

using Qor::Core::CloudSave::StagedSlot;

class KilledSyncTest : public CloudSaveTest {
protected:
    /// Starts the child on `data`; kills it as soon as `reached` holds (or lets it end).
    /// Gives whether it was killed before it ended.
    bool RunChildUntil(const fs::path& data, const std::function<bool()>& reached) {
        std::vector<std::string> args{"/proc/self/exe", "--gtest_filter=KilledSyncTest.Child"};
        std::vector<std::string> env{"VOR_CLOUD_CHILD_DATA=" + data.string(), "VOR_S3RVER_ADDRESS=" + store.address()};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& e : env) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (data.parent_path() / "child.out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        if (spawned != 0) return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;  // ended by itself
            if (reached()) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the child neither ended nor reached the point";
        return false;
    }
};

TEST_F(KilledSyncTest, Child) {
    if (!std::getenv("VOR_CLOUD_CHILD_DATA")) GTEST_SKIP() << "runs only as the child of the kill test";
    SignInToCloud();
    cloud().SyncLocalAndCloud();
    // The player keeps the cloud's copy when asked.
    ASSERT_TRUE(services.world->StepUntil(
        [this] {
            if (holder()->SaveSlotConflictDialog->IsVisible()) holder()->SaveSlotConflictDialog->OnDownloadToDevice();
            return cloud().IsSynced() && !cloud().IsSyncing();
        },
        60));
}

TEST_F(KilledSyncTest, AKilledDownloadLeavesTheOldSlotOrTheNewOne) {
    Save("[1|0|THE_OLD_SLOT|0]\n");
    const auto oldSlot = LocalSlot();
    SignInToCloud();
    SaveOfSize(1000000, std::string(200 * 1024, 'l'));  // signed in: uploaded by the save road
    const auto newSlot = LocalSlot();
    const auto cloudBefore = CloudObjects();
    ASSERT_EQ(cloudBefore.size(), 3u);

    const std::vector<std::string> names{"Vor_SaveGame", "Log", "GameData.dat"};
    struct Point {
        const char* what;
        std::function<bool(const fs::path& data)> reached;
    };
    const Point points[] = {
        {"a download under way",
         [](const fs::path& data) {
             std::error_code ec;
             for (const auto& f : fs::directory_iterator(data, ec))
                 if (f.path().extension() == ".part") return true;
             return false;
         }},
        {"the slot being staged", [](const fs::path& data) { return fs::exists(data / "SavedGame.incoming"); }},
        {"the replacement committed",
         [](const fs::path& data) { return fs::exists(data / "SavedGame.incoming" / "commit"); }},
    };
    int run = 0, kills = 0;
    for (bool deviceHasASave : {false, true}) {
        for (const Point& point : points) {
            const std::string what = std::string(deviceHasASave ? "keep the cloud's, " : "cloud only, ") + point.what;
            const fs::path data = dir.path() / ("child" + std::to_string(run++));
            const fs::path slot = data / "SavedGame";
            fs::create_directories(slot);
            if (deviceHasASave)
                for (const auto& [name, bytes] : oldSlot) WriteText(slot / name, bytes);
            const auto before = LocalSlot(slot);

            const bool killed = RunChildUntil(data, [&] { return point.reached(data); });
            StagedSlot::Recover(slot, names);  // what the next start does first
            const auto after = LocalSlot(slot);
            EXPECT_TRUE(after == before || after == newSlot)
                << what << (killed ? " (killed)" : " (ended)") << ": " << after.size() << " files";
            // A child that ended by itself has synced.
            if (!killed) EXPECT_TRUE(after == newSlot) << what << ":\n" << ReadText(dir.path() / "child.out");
            kills += killed ? 1 : 0;
        }
    }
    EXPECT_GT(kills, 0) << "no child was caught mid-sync";
    EXPECT_EQ(CloudObjects(), cloudBefore);
}

}  // namespace
}  // namespace cloudsave_test
