// Bad inputs through the manager, one table: a new version of "localization/main" that arrives
// cut off, with other bytes, 404, 500 or never; a manifest bundle that holds no manifest or is
// cut off; a bundle name with "..". Each ends in a clear error line, caches nothing bad, keeps
// the earlier version's cached copy and (where the manifest fails) the saved manifest copy, and
// leaves the manager idle.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/bundles/BundleBuilder.h"
#include "tests/framework/AssetBundleManager/ManagerFixture.h"

using AssetBundles::AssetBundleManager;

namespace vortest {
namespace {

struct BadInput {
    const char* name;
    const char* bundle;         ///< the bundle the server fails (the platform name for the manifest)
    Fault fault;
    const char* loadFrom;       ///< the bundle the test loads "Localization_en" from
    const char* expectedError;  ///< a fragment of the error line
    bool manifestFails;         ///< the saved copy stands in, so the cached version still loads
};

class AssetBundleManagerFaultsTest : public ManagerFixture {
protected:
    AssetBundleManagerFaultsTest() {
        // Version one, cached by a first start; version two changes the texts.
        WriteContent(tmp.path() / "v1", {{"localization/main/Localization_en.csv", "KEY,English\nA,one\n"},
                                         {"scenarios/Hall_v1.scene.json", R"({"objects": []})"}});
        WriteContent(tmp.path() / "v2", {{"localization/main/Localization_en.csv", "KEY,English\nA,two\n"},
                                         {"scenarios/Hall_v1.scene.json", R"({"objects": []})"}});
        v1 = Pack(tmp.path() / "v1", tmp.path() / "server1", "0.1.0");
        Pack(tmp.path() / "v2", tmp.path() / "server2", "0.1.0");
    }

    std::string Bundle(const char* server, const char* name) {
        return engine::files::ReadText(tmp.path() / server / "AssetBundles/0.1.0/Linux" / name).value();
    }

    engine::bundles::PackResult v1;
};

TEST_F(AssetBundleManagerFaultsTest, EachBadInputIsAClearErrorAndTheCacheStaysAsItWas) {
    // A bundle named "Linux" whose manifest asset is no manifest.
    engine::bundles::BundleBuilder notAManifest("Linux");
    ASSERT_TRUE(notAManifest.Add("AssetBundleManifest.json", R"({"type": "Something else"})").ok());
    const auto notAManifestBytes = notAManifest.Build().value();

    const BadInput cases[] = {
        {"cut off", "localization/main", Fault::Truncated, "localization/main",
         "does not match the manifest's hash", false},
        {"other bytes", "localization/main", Fault::Replaced, "localization/main",
         "does not match the manifest's hash", false},
        {"404", "localization/main", Fault::NotFound, "localization/main", ": HTTP 404", false},
        {"500", "localization/main", Fault::ServerError, "localization/main", ": HTTP 500", false},
        {"never answers", "localization/main", Fault::NeverAnswers, "localization/main",
         "Failed downloading bundle localization/main from", false},
        {"not a manifest", "Linux", Fault::Replaced, "localization/main", "the manifest bundle Linux holds no usable manifest",
         true},
        {"manifest cut off", "Linux", Fault::Truncated, "localization/main", "Linux is not a valid asset bundle.", true},
        {"name with ..", "", Fault::None, "localization/../main", "the manifest of this version does not list it", false},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        ASSERT_TRUE(engine::bundles::BundleCache::ClearCache().ok());
        std::filesystem::remove(DataDir() / "Linux.bytes");
        {
            BundleServer first(tmp.path() / "server1");
            Connect(first.base() + "0.1.0/");
            ASSERT_EQ(LoadText("localization/main", "Localization_en"), "KEY,English\nA,one\n");
        }
        const std::set<std::string> cachedBefore = CacheFiles();
        const std::string copyBefore = ManifestCopy();
        ASSERT_EQ(cachedBefore.size(), 1u);

        // The next start meets version two and the fault.
        ResetStatics();
        world.log().Clear();
        AssetBundleManager::SetFetchOptions({.stallSeconds = 1.0f});
        BundleServer second(tmp.path() / "server2");
        const std::string replacement = std::string(c.bundle) == "Linux"
                                            ? std::string(notAManifestBytes.begin(), notAManifestBytes.end())
                                            : Bundle("server1", "localization/main");
        if (c.fault != Fault::None) second.SetFault(c.bundle, c.fault, replacement);
        Connect(second.base() + "0.1.0/");
        ASSERT_TRUE(AssetBundleManager::IsInitialized());
        const std::string text = LoadText(c.loadFrom, "Localization_en");
        second.Release();

        EXPECT_TRUE(world.log().Contains(std::string(AssetBundleManager::kLogPrefix)));
        EXPECT_TRUE(world.log().Contains(c.expectedError));
        if (std::string_view(c.expectedError).ends_with("is not a valid asset bundle.")) {
            // Byte for byte: the detail, if any, follows on a line of its own.
            bool exact = false;
            for (const auto& entry : world.log().entries())
                if (const auto at = entry.message.find(c.expectedError); at != std::string::npos) {
                    const std::size_t after = at + std::strlen(c.expectedError);
                    exact = exact || after == entry.message.size() || entry.message[after] == '\n';
                }
            EXPECT_TRUE(exact);
        }
        for (const auto& entry : world.log().entries())
            if (entry.type == engine::LogType::Error)
                EXPECT_TRUE(entry.message.starts_with(AssetBundleManager::kLogPrefix)) << entry.message;
        EXPECT_FALSE(AssetBundleManager::IsBusy());
        EXPECT_EQ(CacheFiles(), cachedBefore);
        if (c.manifestFails) {
            EXPECT_EQ(ManifestCopy(), copyBefore);
            EXPECT_EQ(text, "KEY,English\nA,one\n");  // the cached version, through the saved manifest
        } else {
            EXPECT_EQ(text, "");
        }
        for (const std::string& target : second.requests()) EXPECT_EQ(target.find(".."), std::string::npos) << target;
    }
}

}  // namespace
}  // namespace vortest
