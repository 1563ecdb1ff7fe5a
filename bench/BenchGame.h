#pragma once
// The game's set-up shared by the benchmarks that run it: its types, the built-in resources and
// the real content database handed over; and the sample scenario started as a new game.

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "session/GameController.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/GameData.h"

namespace vor_bench {

/// Once per benchmark; VorDBManager::Reset() undoes the hand-over.
inline void InitializeGameWithDatabase() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::assets::InstallSceneFiles();
    engine::ui::RegisterUITypes();
    engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
    Qor::Common::InitializeGame({});
    VorDBManager::Initialize(engine::assets::Resources::Load<VorDatabase>("Database/VorDatabase"));
}

/// The game's set-up, then the sample scenario as a new game for the first two investigators of
/// the database, started and in its Investigator phase; a reason when it could not be set up.
inline std::string StartSampleScenario(engine::testing::HeadlessWorld& world) {
    constexpr const char* kScene = "Greyhallow_v1";
    InitializeGameWithDatabase();
    const VorDatabase* db = VorDBManager::DB();
    if (!db) return "no content database";
    engine::GameObject* root = engine::GameObject::Create("AppRoot");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<UserCollectionManager>();
    const std::string path = VOR_SOURCE_DIR "/content/scenarios/Greyhallow_v1.scene.json";
    auto text = engine::files::ReadText(path);
    if (!text) return "the scene could not be read";
    auto file = engine::assets::SceneFile::FromText(text.value(), path);
    if (!file) return file.error().message;
    engine::SceneManager::RegisterScene(kScene, engine::assets::MakeSceneBuilder(std::move(file).value()));
    auto model = std::make_shared<GameDataModel>();
    model->GameScenario = db->GetScenario(1);
    model->GameVariant = db->GetVariantByName(kScene);
    for (const auto& investigator : db->Investigators())
        if (model->Investigators.size() < 2) model->Investigators.push_back(investigator.get());
    GameData::Initialize(model);
    if (!engine::SceneManager::LoadScene(kScene)) return "the scene did not load";
    world.Step(2);
    GameController::StartGame();
    world.StepSeconds(0.5);
    GameController::EndCurrentPhase(false);
    return {};
}

}  // namespace vor_bench
