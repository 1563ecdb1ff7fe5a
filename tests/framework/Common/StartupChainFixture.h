#pragma once
// The start-up chain in process: a headless host, the built-in resources of the source tree (the
// real "Start" and "TitleScreen" scenes and the content database), and the sample content packed
// into a file:// bundle server of the test's own (plus one scenario text bundle).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Common/Version.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "session/Models/VorDBManager.h"
#include "tests/framework/AssetBundleManager/BundleServer.h"

namespace vortest {

class StartupChainFixture : public ::testing::Test {
protected:
    using Root = Qor::Common::PersistantGameObject;

    StartupChainFixture() : previousResources_(engine::assets::Resources::Root()) {
        ResetStatics();
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::ui::RegisterUITypes();
        engine::assets::InstallSceneFiles();
        const auto content = tmp.path() / "content";
        EXPECT_TRUE(engine::files::CopyDirectory(VOR_SOURCE_DIR "/content", content, true, true).ok());
        WriteContent(content, {{"localization/placeholder/SCENARIO_PLACEHOLDER_en.csv",
                                "KEY,English\nSCENARIO_PLACEHOLDER_INTRO,It begins.\n"}});
        Pack(content, tmp.path() / "server", Qor::Common::Version::RawVersion());
        UseServer("file://" + (tmp.path() / "server/AssetBundles").generic_string() + "/");
    }
    ~StartupChainFixture() override {
        host.headless().world().lifecycle().Teardown();
        ResetStatics();
        engine::assets::Resources::SetRoot(previousResources_);
    }

    static void ResetStatics() {
        AssetBundles::AssetBundleManager::Reset();
        Vor_AssetLoader::Reset();
        VorDBManager::Reset();
        Qor::Common::Version::Reset();
        engine::ui::Localization::Reset();
    }

    static void UseServer(const std::string& base) { Qor::Common::InitializeGame({.bundleServerUrl = base}); }

    /// Loads "Start" (or another scene) and runs frames until the chain has ended one way or
    /// another; gives the root.
    Root* Run(const std::string& scene = "Start") {
        auto loaded = engine::SceneManager::LoadScene(scene);
        EXPECT_TRUE(loaded.ok()) << (loaded ? "" : loaded.error().message);
        Root* root = Root::Instance();
        EXPECT_NE(root, nullptr);
        if (!root) return nullptr;
        engine::Ref<Root> ref(root);
        EXPECT_TRUE(StepUntil(host.headless(), [&] { return !ref || ref->chainState() != Root::ChainState::Running; }));
        return ref.get();
    }

    /// Runs frames until the bundle manager is idle (background caching done).
    void Settle() {
        EXPECT_TRUE(StepUntil(host.headless(), [] {
            return !AssetBundles::AssetBundleManager::IsBusy() && !Vor_AssetLoader::CachingRoutine().IsRunning();
        }));
    }

    /// The info lines of the chain, in order.
    std::vector<std::string> StepLines() {
        std::vector<std::string> lines;
        for (const auto& e : host.log().entries())
            if (e.message.starts_with("Start-up: ") || e.message.starts_with("Texts merged: "))
                lines.push_back(e.message);
        return lines;
    }

    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : std::string();
    }

    engine::testing::TempDir tmp;
    engine::testing::HeadlessHost host;

private:
    std::filesystem::path previousResources_;
};

}  // namespace vortest
