#pragma once
// The fixture of the cutscene tests: a headless world with the game's types, the built-in
// resources (or a folder of the test's own), the English texts of the game and of the sample
// scenario, and the real "Cutscene" scene added on demand.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UITypes.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "framework/Common/GameStartup.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Cutscene/Vor_CutsceneController.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Cutscene/Vor_CutsceneItem.h"

namespace cutscene_test {

inline const std::filesystem::path kSource = VOR_SOURCE_DIR;

class CutsceneWorld : public ::testing::Test {
protected:
    CutsceneWorld() {
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::assets::InstallSceneFiles();
        engine::ui::RegisterUITypes();
        Qor::Common::InitializeGame({});
        AssetBundles::AssetBundleManager::Reset();
        Vor_AssetLoader::Reset();
        engine::assets::Resources::SetRoot(kSource / "resources");
        engine::ui::Localization::Reset();
        for (const char* file : {"content/localization/main/Localization_en.csv",
                                 "content/localization/greyhallow/SCENARIO_GREYHALLOW_en.csv"}) {
            auto text = engine::files::ReadText(kSource / file);
            EXPECT_TRUE(text && engine::ui::Localization::LoadCsv(text.value(), file)) << file;
        }
    }
    ~CutsceneWorld() override {
        AssetBundles::AssetBundleManager::Reset();
        Vor_AssetLoader::Reset();
        engine::ui::Localization::Reset();
    }

    /// Adds the "Cutscene" scene over an empty board scene, as the level loader does; its controller.
    Vor_CutsceneController* LoadScene() {
        if (!engine::SceneManager::GetSceneByName("Board")) {
            engine::SceneManager::RegisterScene("Board", [](engine::Scene&) { return engine::Result<void>(); });
            EXPECT_TRUE(engine::SceneManager::LoadScene("Board"));
        }
        auto scene = engine::SceneManager::LoadScene("Cutscene", engine::LoadSceneMode::Additive);
        EXPECT_TRUE(scene) << (scene ? "" : scene.error().message);
        return Vor_CutsceneController::Instance();
    }

    /// Steps frames until `done`, giving the pool's file reads real time; false after about 5 s.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2500; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            host.Step(1);
        }
        return done();
    }

    /// Unloads the "Cutscene" scene, as the level loader does after a prologue.
    void UnloadScene() {
        EXPECT_TRUE(engine::SceneManager::UnloadScene(engine::SceneManager::GetSceneByName("Cutscene")));
        host.Step(1);
    }

    /// A tap on the cutscene screen, through the binding of the scene file.
    static void Tap() {
        engine::GameObject* background = engine::GameObject::Find("Background Root/Background");
        ASSERT_NE(background, nullptr);
        background->GetComponent<engine::ui::UIEventTrigger>()->onClick.Invoke();
    }

    /// The session the title screen would hand over: the sample scenario, two investigators. Needs
    /// the sample database handed over.
    static void ChooseNewGame() {
        const VorDatabase* db = VorDBManager::DB();
        auto model = std::make_shared<GameDataModel>();
        model->GameScenario = db->GetScenario(1);
        model->GameVariant = db->GetVariantByName("Greyhallow_v1");
        for (const auto& investigator : db->Investigators())
            if (model->Investigators.size() < 2) model->Investigators.push_back(investigator.get());
        GameData::Initialize(model);
    }

    /// Waits (real seconds on the test clock) without running a frame.
    void Wait(double seconds) { host.headless().Advance(seconds); }

    engine::testing::HeadlessHost host;
};

}  // namespace cutscene_test
