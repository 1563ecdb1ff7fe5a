#pragma once
// A headless world, a temporary folder for content and servers, and the steps the manager tests
// share: connect the manager to a version folder, load an asset, list the cache.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/TextAsset.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Application.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "tests/framework/AssetBundleManager/BundleServer.h"

namespace vortest {

class ManagerFixture : public ::testing::Test {
protected:
    ManagerFixture() { ResetStatics(); }
    ~ManagerFixture() override { ResetStatics(); }  // while the world still stands

    static void ResetStatics() {
        AssetBundles::AssetBundleManager::Reset();
        Vor_AssetLoader::Reset();
    }

    bool Step(const std::function<bool()>& done) { return StepUntil(world, done); }

    /// Points the manager at `versionRoot` (ending in "/"), starts it and waits for the manifest,
    /// the saved copy included.
    void Connect(const std::string& versionRoot) {
        using AssetBundles::AssetBundleManager;
        AssetBundleManager::SetSourceAssetBundleURL(versionRoot);
        auto operation = AssetBundleManager::Initialize();
        ASSERT_TRUE(Step([&] { return operation->isDone() && !AssetBundleManager::IsLoadingOfflineAssetbundleManifest(); }));
    }

    /// Loads a text asset and waits for it; empty when there is none.
    std::string LoadText(const std::string& bundle, const std::string& asset) {
        auto operation = AssetBundles::AssetBundleManager::LoadAssetAsync<engine::assets::TextAsset>(bundle, asset);
        if (!operation) return {};
        EXPECT_TRUE(Step([&] { return operation->isDone(); }));
        auto text = operation->GetAsset<engine::assets::TextAsset>();
        return text ? std::string(text->text()) : std::string();
    }

    /// Every file of the bundle cache, relative to it.
    static std::set<std::string> CacheFiles() {
        std::set<std::string> files;
        std::error_code ec;
        const auto root = engine::bundles::BundleCache::Root();
        if (!std::filesystem::exists(root, ec)) return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), root).generic_string());
        return files;
    }

    static std::string ManifestCopy() {
        auto bytes = engine::files::ReadText(DataDir() / "Linux.bytes");
        return bytes ? std::move(bytes).value() : std::string();
    }
    static std::filesystem::path DataDir() { return engine::Application::persistentDataPath(); }

    engine::testing::HeadlessWorld world;
    engine::testing::TempDir tmp;
};

}  // namespace vortest
