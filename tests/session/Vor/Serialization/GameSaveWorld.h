#pragma once
// The sample scenario's scene in the headless world with the real content database, for the save
// layer's tests: a new game started in it, saves stepped to their end, and a continue into a
// fresh copy of the scene (with a session record of the test's choice).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/GameController.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/GameData.h"

namespace gamesave_test {

inline constexpr const char* kScene = "Greyhallow_v1";

class GameSaveWorld : public ::testing::Test {
protected:
    GameSaveWorld() : GameSaveWorld(kScene, VOR_SOURCE_DIR "/content/scenarios/Greyhallow_v1.scene.json") {}
    /// Another scene file of the same make, played as the scene `sceneName`.
    GameSaveWorld(std::string sceneName, const std::string& file) : _scene(std::move(sceneName)) {
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::assets::InstallSceneFiles();
        engine::ui::RegisterUITypes();
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");  // the machines' globals come from it
        Qor::Common::InitializeGame({});
        VorDBManager::Initialize(engine::assets::Resources::Load<VorDatabase>("Database/VorDatabase"));
        engine::GameObject* root = engine::GameObject::Create("AppRoot");
        engine::DontDestroyOnLoad(root);
        root->AddComponent<UserCollectionManager>();

        auto text = engine::files::ReadText(file);
        auto parsed = text ? engine::assets::SceneFile::FromText(text.value(), file)
                           : engine::Result<std::shared_ptr<engine::assets::SceneFile>>(engine::MakeError(file));
        EXPECT_TRUE(parsed.ok()) << (parsed ? "" : parsed.error().message);
        if (parsed) engine::SceneManager::RegisterScene(_scene, engine::assets::MakeSceneBuilder(std::move(parsed).value()));
        engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) { return engine::Result<void>(); });
    }
    ~GameSaveWorld() override {
        Qor::Common::GameSerializer::Reset();
        // The log's stream is static: a game left running must not hand it to the next test's.
        Qor::Common::MasterMessageCache::CloseLogStream();
        EXPECT_TRUE(engine::SceneManager::LoadScene("Empty"));
        world.Step(2);
        VorDBManager::Reset();
    }

    /// A session of the sample scenario with two investigators; `saved` makes it a continue.
    static std::shared_ptr<GameDataModel> Session(bool saved) {
        const VorDatabase* db = VorDBManager::DB();
        auto model = std::make_shared<GameDataModel>();
        model->GameScenario = db->GetScenario(1);
        model->GameVariant = db->GetVariantByName(kScene);
        for (const auto& investigator : db->Investigators())
            if (model->Investigators.size() < 2) model->Investigators.push_back(investigator.get());
        model->IsSavedGame = saved;
        return model;
    }

    /// Loads a fresh copy of the scene under `session` and starts its game (a continue loads the
    /// save); steps until the game runs. Without `story` the story machine is off, so the game is
    /// a bare board (no message, threat or queued event of the story's opening).
    void StartGame(std::shared_ptr<GameDataModel> session, bool story = true) {
        // Through an empty scene: the old scene's session goes with it before the new one is set.
        EXPECT_TRUE(engine::SceneManager::LoadScene("Empty"));
        world.Step(1);
        GameData::Initialize(std::move(session));
        auto loaded = engine::SceneManager::LoadScene(_scene);
        EXPECT_TRUE(loaded.ok()) << (loaded ? "" : loaded.error().message);
        world.Step(2);
        if (!story)
            if (auto* machine = At<engine::fsm::MachineComponent>("Story")) machine->machine().SetEnabled(false);
        GameController::StartGame();
        world.StepSeconds(0.5);
        if (Qor::Common::GameSerializer::IsLoading()) EXPECT_TRUE(StepUntil([] { return !Qor::Common::GameSerializer::IsLoading(); }));
    }
    /// A new game on a bare board (the story off), moved on to the Investigator phase of round 1.
    void StartNewGame() {
        StartGame(Session(false), false);
        GameController::EndCurrentPhase(false);
        ASSERT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    }
    /// A save through the game controller, stepped until its file is written.
    void SaveGame() {
        GameController::Save();
        world.Step(3);  // the fill, the log's flush, the write queued
        EXPECT_TRUE(StepUntil([] { return !Qor::Common::GameSerializer::IsWriting(); }));
        world.Step(3);
    }
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step(1);
        }
        return done();
    }
    template <class T>
    static T* At(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find("/" + path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    std::string _scene;
    engine::testing::HeadlessWorld world;
    engine::testing::LogCapture log;
};

}  // namespace gamesave_test
