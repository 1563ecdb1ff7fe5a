// The avatar manager on the account-service stand-in: addresses by the search by id (page by
// page past 100 ids, a user without an address keeping the default), the bounded cache of
// sprites (least recently used out, a hit without network and without a handle), the cache
// cleared on resuming, and an aborted download ending with the default avatar.

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITypes.h"
#include "services/account/Utils/AvatarManager.h"
#include "tests/services/account/AccountFixture.h"

namespace account_test {
namespace {

using VelmoraNet::Utils::AvatarManager;

constexpr int kManyFirst = 1000, kManyCount = 150;

/// Accounts 1 (a picture served by the stand-in), 2 (no picture) and 150 with addresses elsewhere.
std::string ManyAccountsFile() {
    // The process id keeps test processes running side by side from overwriting each other's file;
    // within one process each test writes the same file again.
    const auto file = std::filesystem::temp_directory_path() / ("vor-avatar-accounts-" + std::to_string(getpid()) + ".json");
    json accounts = json::array();
    accounts.push_back({{"user_id", 1}, {"login", "Painter"}, {"email", "painter@example.test"},
                        {"password", "brush-1"}, {"avatar", true}});
    accounts.push_back({{"user_id", 2}, {"login", "Faceless"}, {"email", "faceless@example.test"},
                        {"password", "none-2"}});
    for (int id = kManyFirst; id < kManyFirst + kManyCount; ++id)
        accounts.push_back({{"user_id", id}, {"login", "Many" + std::to_string(id)},
                            {"email", "many" + std::to_string(id) + "@example.test"}, {"password", "many-pass"},
                            {"avatar", "https://pictures.example.test/" + std::to_string(id) + ".jpg"}});
    std::ofstream(file) << json{{"clients", {{{"id", kClientId}, {"secret", kClientSecret}}}},
                                {"cloud", {{"pool_region", "us-east-1"}, {"bucket", "vor-saves"},
                                           {"bucket_region", "us-east-1"}}},
                                {"accounts", accounts}}
                               .dump();
    return file.string();
}

class AvatarManagerTest : public AccountTest {
protected:
    AvatarManagerTest() : AccountTest(3600, ManyAccountsFile()) {}
    void SetUp() override {
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::RegisterRenderTypes();
        engine::ui::RegisterUITypes();
        // Registration and settings come before AccountTest::SetUp, because that call makes the
        // services root, and Instance() is asked for the manager after it.
        AvatarManager::RegisterWithRoot();
        AvatarManager::SetSettings({.uploadHost = standIn.base(), .caFile = standIn.caFile()});
        AccountTest::SetUp();
        manager = AvatarManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->defaultAvatar, nullptr) << "the built-in default avatar";
        image = engine::GameObject::Create("Avatar")->AddComponent<engine::ui::UISprite>();
    }
    void TearDown() override {
        // Settings and the resource root are static and would otherwise carry over into the next
        // test.
        AvatarManager::SetSettings({});
        engine::assets::Resources::SetRoot(previousRoot);
    }

    /// Loads and steps until the completion; gives (success, handle was returned).
    std::pair<bool, bool> Load(int userId) {
        // Empty means the completion has not run, which a plain bool could not tell from a failed
        // load. If stepping gives up, the result reads as false.
        std::optional<bool> done;
        auto handle = manager->LoadPlayerAvatar(userId, image, [&](bool ok) { done = ok; });
        EXPECT_TRUE(StepUntil([&] { return done.has_value(); }));
        return {done.value_or(false), handle != nullptr};
    }
    // Counts picture downloads alone, leaving out the searches and token requests that share the
    // record.
    std::size_t Pictures() const {
        std::size_t n = 0;
        for (const json& r : Record()) n += r.value("target", "").starts_with("/avatars/");
        return n;
    }

    AvatarManager* manager = nullptr;
    engine::ui::UISprite* image = nullptr;
    // Read while the fixture is constructed, before SetUp changes the root, so TearDown can put
    // the earlier one back.
    std::filesystem::path previousRoot = engine::assets::Resources::Root();
};

TEST_F(AvatarManagerTest, TheCacheKeepsTheHundredMostRecentlyUsedAndAHitNeedsNoNetwork) {
    const std::string picture = standIn.base() + "/avatars/1.jpg";
    // Giving every id the same address spares the searches, and ids 3 to 100 have no account to
    // find. It also shows that entries are kept by user id, not by address.
    for (int id = 1; id <= 100; ++id) manager->UpdateCacheURLForUserId(id, picture);
    // Loading in rising order leaves 1 as the least recently used and 100 as the most recent.
    for (int id = 1; id <= 100; ++id) ASSERT_EQ(Load(id), std::make_pair(true, true)) << id;
    ASSERT_EQ(manager->CachedAvatars().size(), 100u);
    EXPECT_NE(image->sprite(), manager->defaultAvatar);

    const std::size_t pictures = Pictures();
    // This hit also changes who goes next: 1 moves to the front, so 2 becomes the oldest before
    // 101 arrives.
    EXPECT_EQ(Load(1), std::make_pair(true, false)) << "a hit: no handle";
    EXPECT_EQ(Pictures(), pictures) << "a hit: no download";
    EXPECT_EQ(manager->CachedAvatars().front().userId, 1) << "a hit moves to the front";

    manager->UpdateCacheURLForUserId(101, picture);
    EXPECT_EQ(Load(101), std::make_pair(true, true));
    ASSERT_EQ(manager->CachedAvatars().size(), 100u);
    std::vector<int> ids;
    for (const auto& a : manager->CachedAvatars()) ids.push_back(a.userId);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 2), 0) << "the least recently used went";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), 1);
    EXPECT_EQ(ids.front(), 101);
}

TEST_F(AvatarManagerTest, AddressesComeFromTheSearchPageByPageAndResumingForgetsThem) {
    std::vector<int> ids;
    for (int id = kManyFirst; id < kManyFirst + kManyCount; ++id) ids.push_back(id);
    std::optional<bool> done;
    manager->CacheURLForUserIds(ids, [&](bool ok) { done = ok; }, false);
    ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(*done);
    EXPECT_EQ(RecordOf("GET", "/main/v1/users").size(), 2u) << "100 a page, then the next link";
    for (int id : ids) EXPECT_EQ(manager->CachedURL(id), "https://pictures.example.test/" + std::to_string(id) + ".jpg");

    // Known addresses are not searched again, unless all are reloaded.
    done.reset();
    manager->CacheURLForUserIds(ids, [&](bool ok) { done = ok; }, false);
    // Checked with no step in between: when every address is known, the completion runs inside the
    // call itself.
    EXPECT_EQ(done, true);
    EXPECT_EQ(RecordOf("GET", "/main/v1/users").size(), 2u);

    // Puts a sprite in the cache, so that finding it empty after the resume proves something.
    ASSERT_EQ(Load(1), std::make_pair(true, true));
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    services.world->Step();
    EXPECT_FALSE(manager->CachedURL(kManyFirst));
    EXPECT_TRUE(manager->CachedAvatars().empty());
    // Counted after the resume, because the earlier Load(1) made a search of its own.
    const std::size_t searches = RecordOf("GET", "/main/v1/users").size();
    EXPECT_EQ(Load(1), std::make_pair(true, true));
    EXPECT_EQ(RecordOf("GET", "/main/v1/users").size(), searches + 1) << "searched again after resuming";
}

TEST_F(AvatarManagerTest, WithoutAPictureTheDefaultAvatarShows) {
    struct Case {
        const char* name;
        int userId;
        std::function<void()> before;
    };
    // Each "before" runs after ClearCache, which would otherwise wipe the address it sets. The
    // last case leaves the address unknown, so the load has to search and meets the 500.
    const Case cases[] = {
        {"a user without an address", 2, nullptr},
        {"a picture that is missing", 1, [this] { manager->UpdateCacheURLForUserId(1, standIn.base() + "/avatars/77.jpg"); }},
        {"an address that is not https", 1, [this] { manager->UpdateCacheURLForUserId(1, "file:///etc/hostname"); }},
        {"a search that fails", 1, [this] { Control("POST", "/faults", {{"route", "/main/v1/users"}, {"kind", "status"}, {"status", 500}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ClearCache();
        // Without this, the default avatar left by the previous case could pass for this one's
        // result.
        image->setSprite(nullptr);
        if (c.before) c.before();
        EXPECT_FALSE(Load(c.userId).first);
        EXPECT_EQ(image->sprite(), manager->defaultAvatar);
        Control("DELETE", "/faults");
    }
    // Bad arguments throw at the call instead of completing with false: user id 0, an empty id
    // list and an empty address.
    EXPECT_THROW(manager->LoadPlayerAvatar(0, image, nullptr), std::invalid_argument);
    EXPECT_THROW(manager->CacheURLForUserIds({}, nullptr, false), std::invalid_argument);
    EXPECT_THROW(manager->UpdateCacheURLForUserId(5, ""), std::invalid_argument);
}

TEST_F(AvatarManagerTest, AnAbortedDownloadEndsWithTheDefaultAvatar) {
    manager->UpdateCacheURLForUserId(1, standIn.base() + "/avatars/1.jpg");
    // A hanging route keeps the download unfinished, so the abort cannot lose a race against a
    // quick reply.
    Control("POST", "/faults", {{"route", "/avatars/1.jpg"}, {"kind", "hang"}});
    std::optional<bool> done;
    auto handle = manager->LoadPlayerAvatar(1, image, [&](bool ok) { done = ok; });
    ASSERT_NE(handle, nullptr);
    // Waits for the request to exist, so that Abort() meets a download under way and not one yet
    // to start.
    ASSERT_TRUE(StepUntil([&] { return handle->httpRequest != nullptr; }));
    handle->Abort();
    ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
    EXPECT_FALSE(*done);
    EXPECT_EQ(image->sprite(), manager->defaultAvatar);
    Control("DELETE", "/faults");
}

}  // namespace
}  // namespace account_test
