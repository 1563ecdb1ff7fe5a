// The game's asset loader: bundles listed by family once it is initialised, and background
// caching one bundle at a time, a second run replacing the first.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/framework/AssetBundleManager/ManagerFixture.h"

using AssetBundles::AssetBundleManager;

namespace vortest {
namespace {

// Runs the loader against real bundles packed into a temporary folder and served over loopback
// HTTP. The constructor writes the content, packs it as version 0.1.0, hands the loader the
// server's address and puts the component on an object. A test then calls Initialize before it
// asks for bundle names or caching. Loader and manager keep static state, which the base fixture
// resets around each test, and their work advances while Step runs the world.
class Vor_AssetLoaderTest : public ManagerFixture {
protected:
    Vor_AssetLoaderTest() {
        // The folder path becomes the bundle name, so the lists expected below depend on these
        // paths.
        WriteContent(tmp.path() / "content", {{"localization/main/Localization_en.csv", "KEY,English\n"},
                                              {"localization/languages/SCENARIO_1_LANGUAGE_SUPPORT.json", "{}"},
                                              {"scenarios/Hall_v1.scene.json", R"({"objects": []})"},
                                              {"scenarios2/Cellar_v1.scene.json", R"({"objects": []})"},
                                              {"textures/logo/en/Logo.txt", "en"},
                                              {"textures/logo/fr/Logo.txt", "fr"},
                                              {"audio/ab/fr/Line.txt", "fr"}});
        // The server member already exists here, but it reads files at each request, so packing
        // after its construction works.
        Pack(tmp.path() / "content", tmp.path() / "server", "0.1.0");
        Vor_AssetLoader::SetAssetBundlesURL(server.base());
        loader = engine::GameObject::Create("AppRoot")->AddComponent<Vor_AssetLoader>();
    }

    // A failed ASSERT returns from this helper alone; the calling test goes on.
    void Initialize() {
        auto run = loader->StartCoroutine(loader->CoroutineInitialize(false, "0.1.0"));
        ASSERT_TRUE(Step([&] { return run.IsDone(); }));
        ASSERT_TRUE(Vor_AssetLoader::IsInitialized());
    }

    static bool Cached(const std::string& name) { return AssetBundleManager::IsAssetBundleCached(name); }

    BundleServer server{tmp.path() / "server"};
    Vor_AssetLoader* loader = nullptr;
};

TEST_F(Vor_AssetLoaderTest, BundlesAreListedByFamilyOnceInitialised) {
    // Before initialisation the list is absent, not empty, so it must not be dereferenced.
    EXPECT_FALSE(Vor_AssetLoader::GetAllScenarioAssetBundleNames());
    EXPECT_FALSE(Vor_AssetLoader::StartBackgroundDownloading(std::vector<std::string>{"scenarios"}, false));
    Initialize();
    using Names = std::vector<std::string>;
    EXPECT_EQ(*Vor_AssetLoader::GetAllScenarioAssetBundleNames(), (Names{"scenarios", "scenarios2"}));
    EXPECT_EQ(*Vor_AssetLoader::GetAllLocalizationAssetBundleNames(),
              (Names{"localization/languages", "localization/main"}));
    // The language code matches whatever its case: "FR" finds the "fr" folders.
    EXPECT_EQ(*Vor_AssetLoader::GetAllLanguageSpecificAssetBundleNames("FR"), (Names{"audio/ab/fr", "textures/logo/fr"}));
    EXPECT_EQ(*Vor_AssetLoader::GetAllLanguageSpecificAssetBundleNames("de"), Names{});
}

TEST_F(Vor_AssetLoaderTest, ASecondCachingRunReplacesTheFirstAfterItsCurrentBundle) {
    Initialize();
    ASSERT_TRUE(Vor_AssetLoader::StartBackgroundDownloading(
        std::vector<std::string>{"scenarios", "scenarios2", "textures/logo/en"}, false));
    // No frame has run since the call, so the first bundle's load starts inside
    // StartBackgroundDownloading itself.
    ASSERT_TRUE(AssetBundleManager::IsLoadingAssetBundle("scenarios"));
    ASSERT_TRUE(Vor_AssetLoader::StartBackgroundDownloading(std::vector<std::string>{"textures/logo/fr"}, false));
    // Both conditions are needed: the routine tracks the new run, while the manager may still be
    // busy with the replaced run's bundle.
    ASSERT_TRUE(Step([] { return !Vor_AssetLoader::CachingRoutine().IsRunning() && !AssetBundleManager::IsBusy(); }));

    EXPECT_TRUE(Cached("scenarios"));  // under way when the run was replaced: it still arrives
    EXPECT_FALSE(Cached("scenarios2"));
    EXPECT_FALSE(Cached("textures/logo/en"));
    EXPECT_TRUE(Cached("textures/logo/fr"));
    std::string error;
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("textures/logo/fr", error), nullptr);  // cached, not held
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("scenarios", error), nullptr)
        << "the replaced run's bundle leaves memory once it has arrived";
}

}  // namespace
}  // namespace vortest
