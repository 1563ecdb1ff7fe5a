// The content-bundle manager against a loopback bundle server: the manifest and its saved copy,
// asset loads with counted references, offline starts, retries, dependencies and variants.

#include <gtest/gtest.h>

#include "engine/bundles/AssetBundle.h"
#include "tests/framework/AssetBundleManager/ManagerFixture.h"

using AssetBundles::AssetBundleManager;

namespace vortest {
namespace {

// Packs a small set of bundles for each test and serves them over loopback. The server member is
// constructed before the constructor's body runs, so it starts on a folder that Pack fills
// afterwards; the bundles have to be in place by the first Connect.
class AssetBundleManagerTest : public ManagerFixture {
protected:
    AssetBundleManagerTest() {
        // Becomes six bundles: localization/main, scenarios, a, b, logos.hd and logos.sd. The
        // bundle.json in "a" declares its dependency on "b", and the two logos bundles are
        // variants of one name.
        WriteContent(tmp.path() / "content", {
                                                 {"localization/main/Localization_en.csv", "KEY,English\nA,one\n"},
                                                 {"scenarios/Hall_v1.scene.json", R"({"objects": [{"name": "Hall"}]})"},
                                                 {"a/one.txt", "first"},
                                                 {"a/bundle.json", R"({"dependencies": ["b"]})"},
                                                 {"b/two.txt", "second"},
                                                 {"logos.hd/logo.txt", "hd"},
                                                 {"logos.sd/logo.txt", "sd"},
                                             });
        Pack(tmp.path() / "content", tmp.path() / "server", "0.1.0");
    }

    // The trailing slash matters: the manager appends "Linux/" and the bundle name directly.
    std::string VersionRoot() const { return server.base() + "0.1.0/"; }
    // Counts the downloads of one bundle; each match adds 1. The leading "/Linux/" keeps a short
    // name such as "b" from matching the tail of a longer one. The manifest can't be counted this
    // way, because its request ends in a nocache query.
    int RequestsFor(const std::string& bundle) const {
        int n = 0;
        for (const std::string& target : server.requests()) n += target.ends_with("/Linux/" + bundle);
        return n;
    }

    BundleServer server{tmp.path() / "server"};
};

TEST_F(AssetBundleManagerTest, TheManifestLoadsFreshAndIsSavedAndAssetsAreCountedUsers) {
    Connect(VersionRoot());
    ASSERT_TRUE(AssetBundleManager::IsInitialized());
    EXPECT_EQ(AssetBundleManager::GetAllAssetBundleNames()->size(), 6u);
    // Fetched past any cache, and kept byte for byte.
    ASSERT_FALSE(server.requests().empty());
    EXPECT_NE(server.requests().front().find("/0.1.0/Linux/Linux?nocache="), std::string::npos);
    EXPECT_EQ(ManifestCopy(), engine::files::ReadText(tmp.path() / "server/AssetBundles/0.1.0/Linux/Linux").value());

    EXPECT_EQ(LoadText("localization/main", "Localization_en"), "KEY,English\nA,one\n");
    EXPECT_EQ(LoadText("localization/main", "Localization_en"), "KEY,English\nA,one\n");
    // Two loads cost one download, but each leaves a reference behind, hence the count of 2 below.
    // The first unload brings it to 1 and the bundle stays; the second brings it to 0 and frees
    // it.
    EXPECT_EQ(RequestsFor("localization/main"), 1);
    std::string error;
    ASSERT_NE(AssetBundleManager::GetLoadedAssetBundle("localization/main", error), nullptr);
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("localization/main", error)->m_ReferencedCount, 2);
    AssetBundleManager::UnloadAssetBundle("localization/main");
    EXPECT_NE(AssetBundleManager::GetLoadedAssetBundle("localization/main", error), nullptr);
    AssetBundleManager::UnloadAssetBundle("localization/main");
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("localization/main", error), nullptr);

    // Out of memory, still in the cache: served from there without the server.
    EXPECT_TRUE(AssetBundleManager::IsAssetBundleCached("localization/main"));
    // Listed in the manifest but not loaded in this test, so it isn't in the cache: being listed
    // is not enough.
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleCached("scenarios"));
    // The cached bundle arrives asynchronously, so frames must pass until it is done. The request
    // count, still 1, shows that it came from disk.
    auto cached = AssetBundleManager::GetAssetbundleFromCache("localization/main");
    ASSERT_TRUE(cached);
    ASSERT_TRUE(Step([&] { return cached->isDone(); }));
    ASSERT_TRUE(cached->bundle());
    EXPECT_EQ(RequestsFor("localization/main"), 1);

    // A missing asset of a loaded bundle ends quietly without an asset.
    world.log().Clear();
    EXPECT_EQ(LoadText("localization/main", "Localization_xx"), "");
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
    EXPECT_FALSE(AssetBundleManager::IsBusy());
}

TEST_F(AssetBundleManagerTest, AStartWithoutTheServerUsesTheSavedCopyAndTheCache) {
    Connect(VersionRoot());
    EXPECT_EQ(LoadText("localization/main", "Localization_en"), "KEY,English\nA,one\n");

    // The next run: the server fails the manifest.
    ResetStatics();
    // "Linux" is the manifest's own bundle, so this fails the start itself. ResetStatics has
    // dropped the manager's state as a new process would, while the saved manifest and the bundle
    // cache remain on disk.
    server.SetFault("Linux", Fault::ServerError);
    world.log().Clear();
    Connect(VersionRoot());
    EXPECT_TRUE(world.log().Contains("[AssetBundleManager] Failed downloading bundle Linux from " + VersionRoot() +
                                     "Linux/Linux?nocache="));
    EXPECT_TRUE(world.log().Contains(": HTTP 500"));
    // The failure is logged, but the saved copy takes over and the manager counts as initialised.
    ASSERT_TRUE(AssetBundleManager::IsInitialized());
    EXPECT_TRUE(AssetBundleManager::IsAssetBundleCached("localization/main"));
    EXPECT_EQ(LoadText("localization/main", "Localization_en"), "KEY,English\nA,one\n");
    // The one request is from the first run; the second run's load added none.
    EXPECT_EQ(RequestsFor("localization/main"), 1);
    EXPECT_FALSE(AssetBundleManager::IsBusy());
}

TEST_F(AssetBundleManagerTest, AFirstStartWithoutTheServerStaysUninitialisedAndNeverBusy) {
    // Nothing listens on this port, so the connection fails, and on a first start there is no
    // saved manifest to fall back on.
    Connect("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/AssetBundles/0.1.0/");
    EXPECT_FALSE(AssetBundleManager::IsInitialized());
    EXPECT_FALSE(AssetBundleManager::IsBusy());
    // No value at all, as opposed to an empty list: without a manifest the names are unknown.
    EXPECT_FALSE(AssetBundleManager::GetAllAssetBundleNames());
    EXPECT_FALSE(AssetBundleManager::IsAssetBundleCached("scenarios"));
    EXPECT_FALSE(AssetBundleManager::GetAssetbundleFromCache("scenarios"));

    // Refused at once: no operation is returned that a caller could wait on. This call reports
    // through the log, LoadAssetBundle below through its error argument.
    EXPECT_FALSE(AssetBundleManager::LoadAssetAsync<engine::assets::TextAsset>("localization/main", "Localization_en"));
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "[AssetBundleManager] AssetBundleManager is not initialized"));
    std::string error;
    EXPECT_FALSE(AssetBundleManager::LoadAssetBundle("scenarios", false, error));
    EXPECT_EQ(error, "AssetBundleManager has not been initialized");
}

TEST_F(AssetBundleManagerTest, ALoadAfterAFailedDownloadTriesAgain) {
    Connect(VersionRoot());
    server.SetFault("localization/main", Fault::ServerError);
    // Leaves a download error recorded for this bundle, which the second load has to get past.
    EXPECT_EQ(LoadText("localization/main", "Localization_en"), "");
    // The server is well again: the old error must not fail the new attempt.
    server.ClearFaults();
    EXPECT_EQ(LoadText("localization/main", "Localization_en"), "KEY,English\nA,one\n");
}

TEST_F(AssetBundleManagerTest, DependenciesLoadWithTheBundleAndAFailedOneEndsTheWait) {
    Connect(VersionRoot());
    EXPECT_EQ(LoadText("a", "one"), "first");
    std::string error;
    // "b" was not asked for; it came in as a dependency of "a". Unloading "a" must release it too,
    // or it would stay in memory with no user.
    EXPECT_NE(AssetBundleManager::GetLoadedAssetBundle("b", error), nullptr);
    AssetBundleManager::UnloadAssetBundle("a");
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("a", error), nullptr);
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("b", error), nullptr);

    ResetStatics();
    // Both bundles were cached by the loads above. Without clearing, "b" would come from disk and
    // never meet the fault.
    ASSERT_TRUE(engine::bundles::BundleCache::ClearCache().ok());
    server.SetFault("b", Fault::NotFound);
    Connect(VersionRoot());
    world.log().Clear();
    // "a" itself can be downloaded, but without "b" its load must end with no text instead of
    // waiting forever.
    EXPECT_EQ(LoadText("a", "one"), "");
    EXPECT_TRUE(world.log().Contains("[AssetBundleManager] Failed downloading bundle b from " + VersionRoot() +
                                     "Linux/b: HTTP 404"));
    EXPECT_FALSE(AssetBundleManager::IsBusy());
}

TEST_F(AssetBundleManagerTest, AVariantResolvesToTheActiveOneOrElseTheFirst) {
    Connect(VersionRoot());
    // No variant is active yet, so the first one, hd, is taken.
    EXPECT_EQ(AssetBundleManager::RemapVariantName("logos"), "logos.hd");
    AssetBundleManager::SetActiveVariants({"sd"});
    EXPECT_EQ(AssetBundleManager::RemapVariantName("logos"), "logos.sd");
    // A name that already carries a variant is resolved again, so the active sd wins over the hd
    // asked for. A bundle without variants, as in the next check, keeps its name.
    EXPECT_EQ(AssetBundleManager::RemapVariantName("logos.hd"), "logos.sd");
    EXPECT_EQ(AssetBundleManager::RemapVariantName("scenarios"), "scenarios");
    // Loading by the bare name goes through the same choice, and the text proves which bundle was
    // opened.
    EXPECT_EQ(LoadText("logos", "logo"), "sd");
}

}  // namespace
}  // namespace vortest
