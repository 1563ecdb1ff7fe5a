// The packer on the test content folder, its errors, and the whole road a bundle manager takes:
// manifest, then bundles through the cache, over file:// and loopback http.

#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/assets/TextAsset.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleNames.h"
#include "engine/bundles/BundleRequest.h"
#include "engine/bundles/ContentHash.h"
#include "engine/bundles/ContentPacker.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/engine/net/LoopbackServer.h"

namespace bundles = engine::bundles;
namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(VOR_TEST_DATA) / "data" / "content";

class ContentPackerTest : public ::testing::Test {
protected:
    bundles::PackOptions Options(fs::path content) {
        bundles::PackOptions o;
        o.contentDir = std::move(content);
        o.outDir = out.path() / "AssetBundles";
        o.version = "0.1.0";
        return o;
    }

    void Write(const fs::path& file, const std::string& text) {
        ASSERT_TRUE(engine::files::WriteFileAtomic(file, text));
    }

    engine::testing::HeadlessWorld world;
    engine::testing::TempDir out;
};

TEST_F(ContentPackerTest, PacksOneBundleAFolderInTheServerLayout) {
    auto packed = bundles::PackContent(Options(kContent));
    ASSERT_TRUE(packed.ok()) << packed.error().message;
    const auto& m = packed->manifest;
    EXPECT_EQ(m.GetAllAssetBundles(),
              (std::vector<std::string>{"localization/languages", "localization/main", "scenarios"}));
    EXPECT_EQ(m.GetDirectDependencies("localization/languages"),
              std::vector<std::string>{"localization/main"});
    const fs::path folder = out.path() / "AssetBundles" / "0.1.0" / "Linux";
    for (const std::string& name : m.GetAllAssetBundles()) {
        auto bytes = engine::files::ReadBytes(folder / name);
        ASSERT_TRUE(bytes.ok()) << name;
        EXPECT_EQ(bundles::ContentHash(bytes.value()), m.GetAssetBundleHash(name)) << name;
    }
    ASSERT_EQ(packed->bundles.back().name, "Linux");
    EXPECT_TRUE(fs::is_regular_file(folder / "Linux"));
    EXPECT_EQ(packed->bundles.front().assets, 1u);  // bundle.json is settings, not an asset

    auto again = bundles::PackContent(Options(kContent));  // the same content gives the same hashes
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->manifest.ToJson(), m.ToJson());
}

TEST_F(ContentPackerTest, ClearErrorsNameTheFolderOrFileAtFault) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // builds a content folder
        std::string error;                          // a fragment of the error
    };
    const Case cases[] = {
        {"missing folder", [](const fs::path&) {}, "' does not exist"},
        {"bad name", [this](const fs::path& c) { Write(c / "Scenarios" / "a.txt", "x"); },
         "bundle name 'Scenarios' is refused: it holds a character outside [a-z0-9_./-]"},
        {"space in a name", [this](const fs::path& c) { Write(c / "my bundle" / "a.txt", "x"); },
         "bundle name 'my bundle' is refused"},
        {"unreadable file",
         [this](const fs::path& c) {
             Write(c / "scenarios" / "a.txt", "x");
             fs::create_symlink(c / "nowhere", c / "scenarios" / "b.txt");
         },
         "b.txt' cannot be read"},
        {"file outside any bundle", [this](const fs::path& c) { Write(c / "stray.txt", "x"); },
         "lies directly in the content folder"},
        {"bundle folder inside a bundle",
         [this](const fs::path& c) {
             Write(c / "localization" / "a.txt", "x");
             Write(c / "localization" / "main" / "b.txt", "x");
         },
         "bundle 'localization' holds files and also the bundle folder 'localization/main'"},
        {"two assets by one name",
         [this](const fs::path& c) {
             Write(c / "logos" / "logo.png", "x");
             Write(c / "logos" / "logo.jpg", "y");
         },
         "asset 'logo.png' is found by the same name as 'logo.jpg'"},
        {"missing dependency",
         [this](const fs::path& c) {
             Write(c / "scenarios" / "a.txt", "x");
             Write(c / "scenarios" / "bundle.json", R"({"dependencies": ["textures/none"]})");
         },
         "bundle 'scenarios' depends on 'textures/none', which the content folder does not hold"},
        {"bad settings",
         [this](const fs::path& c) {
             Write(c / "scenarios" / "a.txt", "x");
             Write(c / "scenarios" / "bundle.json", R"(["x"])");
         },
         "must be an object like"},
        {"no bundles", [](const fs::path& c) { fs::create_directories(c / "empty"); }, "holds no bundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TempDir dir;
        const fs::path content = dir.path() / "content";
        c.make(content);
        auto packed = bundles::PackContent(Options(content));
        ASSERT_FALSE(packed.ok());
        EXPECT_NE(packed.error().message.find(c.error), std::string::npos) << packed.error().message;
    }
    EXPECT_FALSE(fs::exists(out.path() / "AssetBundles"));  // nothing written by a failed pack
    auto version = bundles::PackContent([&] {
        auto o = Options(kContent);
        o.version = "../up";
        return o;
    }());
    EXPECT_FALSE(version.ok());
}

TEST_F(ContentPackerTest, VersionText) {
    EXPECT_EQ(bundles::VersionFromText("0.1.0#1").value(), "0.1.0");
    EXPECT_EQ(bundles::VersionFromText(" 0.2.0 # 7\n").value(), "0.2.0");
    EXPECT_FALSE(bundles::VersionFromText("0.1.0").ok());
    EXPECT_FALSE(bundles::VersionFromText("0#1#2").ok());
    EXPECT_FALSE(bundles::VersionFromText("../x#1").ok());
}

// What the bundle manager does at start: the manifest afresh, then every bundle through the cache.
void OpenServerAndFetchEverything(engine::testing::HeadlessWorld& world, const std::string& base) {
    auto root = bundles::VersionRoot(base, "0.1.0");
    ASSERT_TRUE(root.ok());
    const std::string folder = bundles::PlatformFolder(root.value());
    auto manifestRequest = bundles::BundleRequest::DownloadUncached(
        folder + bundles::PlatformName() + "?nocache=42", bundles::PlatformName());
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return manifestRequest->isDone(); }));
    ASSERT_TRUE(manifestRequest->bundle()) << manifestRequest->error();
    auto manifest = manifestRequest->bundle()->LoadAsset<bundles::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest.ok()) << manifest.error().message;

    std::vector<std::shared_ptr<bundles::BundleRequest>> requests;
    for (const std::string& name : manifest.value()->GetAllAssetBundles())
        requests.push_back(bundles::BundleRequest::Download(bundles::BundleUrl(folder, name).value(), name,
                                                            *manifest.value()->GetAssetBundleHash(name)));
    ASSERT_TRUE(vortest::StepUntil(world, [&] {
        return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); });
    }));
    for (auto& r : requests) ASSERT_TRUE(r->bundle()) << r->name() << ": " << r->error();

    auto& main = requests[1]->bundle();
    auto text = main->LoadAsset<engine::assets::TextAsset>("Localization_fr");
    ASSERT_TRUE(text.ok()) << text.error().message;
    EXPECT_EQ(text.value()->text(), "KEY,French\nHELLO,Bonjour\n");
    auto& scenarios = requests[2]->bundle();
    EXPECT_EQ(scenarios->GetAllScenePaths(),
              (std::vector<std::string>{"Test_v1.scene.json", "Test_v10.scene.json"}));
    auto scene = engine::SceneManager::LoadScene("Test_v1", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(scene.ok()) << scene.error().message;
    EXPECT_EQ(scene.value()->GetRootGameObjects()[0]->name(), "Board");
}

TEST_F(ContentPackerTest, BundleManagerRoadOverFileAndLoopbackHttp) {
    ASSERT_TRUE(bundles::PackContent(Options(kContent)).ok());
    OpenServerAndFetchEverything(world, "file://" + (out.path() / "AssetBundles").string() + "/");
    ASSERT_TRUE(bundles::BundleCache::ClearCache());

    vortest::LoopbackServer server;
    ASSERT_TRUE(server.http().set_mount_point("/AssetBundles", (out.path() / "AssetBundles").string()));
    server.Start();
    OpenServerAndFetchEverything(world, server.url("/AssetBundles/"));
}

}  // namespace
