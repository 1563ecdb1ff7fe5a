/*
 * Runs scene changes as coroutines that take turns on one loader. Each road gets a Road from
 * ClaimRoad and keeps it in its coroutine frame, so the busy flag is cleared however the routine
 * ends. The preload leaves the cutscene and variant scenes loaded; the begin road then plays the
 * prologue, unloads its scene and starts the game. The end and quit roads close the message log
 * and share CoroutineReturnToTitle, which runs under its caller's claim.
 */
#include "session/Vor/Vor_LevelLoader.h"

#include "engine/assets/Resources.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/Common/Cutscene/CutsceneController.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Tools/DebugBehaviour.h"
#include "frontend/TitleScreen/TransitionController.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/GameController.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Audio/Vor_AudioController.h"
#include "session/Vor/Cutscene/Vor_CutsceneController.h"
#include "session/Vor/VariantScenes.h"
#include "session/Vor/Vor_Globals.h"

using AssetBundles::AssetBundleManager;
using Qor::Common::CutsceneController;
using Qor::Common::GameSerializer;
using Qor::Common::MasterMessageCache;

/// Holds the loader's road flag for as long as the road's routine lives (a stopped routine lets go too).
class Vor_LevelLoader::Road {
public:
    // Sets the flag without testing it; ClaimRoad makes sure beforehand that no other road holds
    // it.
    explicit Road(Vor_LevelLoader* loader) : loader_(loader) { loader->_roadRunning = true; }
    ~Road() {
        if (loader_) loader_->_roadRunning = false;
    }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

private:
    // A reference rather than a bare pointer, because a routine's frame may be destroyed when the
    // loader is already gone; the destructor tests it for that reason.
    engine::Ref<Vor_LevelLoader> loader_;
};

namespace {

// The flush comes before the close so that buffered messages reach the log, and the open mark is
// cleared last.
void CloseMessageLog() {
    MasterMessageCache::FlushLogStream();
    MasterMessageCache::CloseLogStream();
    MasterMessageCache::SetLogStreamOpen(false);
}

// When no unload operation is given there is nothing to wait for, and the routine ends at once.
engine::Routine ReleaseUnusedAssets() {
    // No collector to force in C++: what a collection would free went with its last handle.
    if (auto op = engine::assets::Resources::UnloadUnusedAssets()) co_await op;
}

}  // namespace

// The cast gives null both for no published loader and for one of another class, so callers need a
// single test.
Vor_LevelLoader* Vor_LevelLoader::Instance() { return dynamic_cast<Vor_LevelLoader*>(s_instance.get()); }

// Test and claim happen without a suspension between them, so two routines on the main thread
// cannot both pass. The caller must keep the result alive for the whole road; dropping it frees
// the loader early.
std::unique_ptr<Vor_LevelLoader::Road> Vor_LevelLoader::ClaimRoad(Vor_LevelLoader* loader, const char* road) {
    if (!loader) return nullptr;
    if (loader->_roadRunning) {
        DebugBehaviour::LogWarning(std::string("Level loader: ") + road + " refused, another road is running.");
        return nullptr;
    }
    return std::make_unique<Road>(loader);
}

void Vor_LevelLoader::ShowLoadingError() {
    if (auto* transition = engine::FindObjectOfType<TransitionController>()) transition->DisplayLoadingError();
}

engine::Routine Vor_LevelLoader::CoroutinePreloadGame(std::string sceneToLoad, bool showCutscene, Cutscene /*cutsceneID*/) {
    auto road = ClaimRoad(this, "preload");
    if (!road) co_return;
    // The cutscene scene goes in ahead of the scenario and is left loaded here; CoroutineBeginGame
    // unloads it after the prologue.
    if (showCutscene) {
        co_await CoroutineAdditiveLoadScene(Vor_Globals::SCENE_NAME_CUTSCENE);
        co_await engine::NextFrame{};
    }
    std::shared_ptr<engine::bundles::AssetBundle> bundle;
    // Without a request there is no wait and no log line, but the null bundle still leads to the
    // loading error below.
    if (auto request = AssetBundleManager::GetAssetbundleFromCache(kScenarioBundle)) {
        const double start = engine::Time::realtimeSinceStartup();
        // Measured in real time: a request pending at 59.9 s gets another frame, while at 60 s the
        // loop ends and the bundle stays null.
        while (!request->isDone() && engine::Time::realtimeSinceStartup() - start < kBundleWaitSeconds)
            co_await engine::NextFrame{};
        if (request->isDone()) bundle = request->bundle();
        if (!bundle) DebugBehaviour::LogError("Level loader: the \"scenarios\" bundle could not be read.");
    }
    if (!bundle) {
        ShowLoadingError();
        co_await engine::NextFrame{};
    } else {
        // A routine returns no value to its awaiter here, so the count travels through a shared
        // integer that both frames keep alive.
        auto loaded = std::make_shared<int>(0);
        co_await CoroutineLoadSceneFromAssetbundle(sceneToLoad, bundle, loaded);
        // Zero means "no matching scene" just for a scene bundle; for another kind the routine
        // above leaves before counting.
        if (bundle->isStreamedSceneAssetBundle() && *loaded == 0) {
            DebugBehaviour::LogError("Level loader: no scene of the \"scenarios\" bundle belongs to the variant " + sceneToLoad + ".");
            ShowLoadingError();
        }
        // Unloaded after the awaited scene loads have finished, since they read from the bundle.
        bundle->Unload();
        co_await engine::NextFrame{};
    }
    co_await ReleaseUnusedAssets();
    co_await engine::NextFrame{};
}

engine::Routine Vor_LevelLoader::CoroutineLoadSceneFromAssetbundle(std::string sceneToLoad,
                                                                   std::shared_ptr<engine::bundles::AssetBundle> bundle,
                                                                   std::shared_ptr<int> loaded) {
    if (!bundle || !bundle->isStreamedSceneAssetBundle()) co_return;
    // Held in the routine's own frame, because the loop suspends at each load and goes on with the
    // list afterwards.
    const std::vector<std::string> paths = bundle->GetAllScenePaths();
    for (const std::string& path : paths) {
        // For "Greyhallow_v1" this takes "Greyhallow_v1" and "Greyhallow_v1.Cellar", a count of 2,
        // and passes over "Greyhallow_v10".
        if (!IsVariantScene(path, sceneToLoad)) continue;
        co_await CoroutineAdditiveLoadScene(engine::bundles::SceneNameOfPath(path));
        if (loaded) ++*loaded;
    }
}

void Vor_LevelLoader::BeginGame(bool showCutscene, Cutscene cutsceneID) {
    if (Vor_LevelLoader* loader = Instance()) loader->StartCoroutine(CoroutineBeginGame(showCutscene, cutsceneID));
}

engine::Routine Vor_LevelLoader::CoroutineBeginGame(bool showCutscene, Cutscene cutsceneID) {
    // Must not be awaited from inside another road: the flag would still be set, and the game
    // would not start. A null loader ends the routine here too, without a warning.
    auto road = ClaimRoad(Instance(), "begin");
    if (!road) co_return;
    // No cutscene is awaited on this path, so the game starts within the same step.
    if (!showCutscene) {
        GameController::StartGame();
        co_return;
    }
    Vor_AudioController::StopAmbient();
    Vor_CutsceneController::HalfTransitionAndPlay(cutsceneID, true);
    while (!CutsceneController::CutsceneCompleted()) co_await engine::NextFrame{};
    // The unload is started but not awaited, so the game starts while it may still be going on.
    // The lookup allows for a scene that was never loaded.
    if (engine::Scene* cutsceneScene = engine::SceneManager::GetSceneByName(Vor_Globals::SCENE_NAME_CUTSCENE))
        engine::SceneManager::UnloadSceneAsync(cutsceneScene);
    GameController::StartGame();
}

void Vor_LevelLoader::EndGame(Cutscene cutscene) {
    if (Vor_LevelLoader* loader = Instance()) loader->StartCoroutine(loader->CoroutineLoadEndGame(cutscene));
}

void Vor_LevelLoader::QuitToTitlescreen() {
    if (Vor_LevelLoader* loader = Instance()) loader->StartCoroutine(loader->CoroutineQuitToTitlescreen());
}

engine::Routine Vor_LevelLoader::CoroutineLoadEndGame(Cutscene cutscene) {
    auto road = ClaimRoad(this, "end of the game");
    if (!road) co_return;
    Vor_AudioController::StopAmbient();
    // Awaited so that the cutscene's scene is present before the ending is told to play.
    co_await CoroutineAdditiveLoadScene(Vor_Globals::SCENE_NAME_CUTSCENE);
    Vor_CutsceneController::FullTransitionAndPlay(cutscene, false);
    while (!CutsceneController::CutsceneCompleted()) co_await engine::NextFrame{};
    CloseMessageLog();
    // Stopped a second time, which also covers ambient sound started while the ending played.
    Vor_AudioController::StopAmbient();
    co_await CoroutineReturnToTitle();
}

engine::Routine Vor_LevelLoader::CoroutineQuitToTitlescreen() {
    auto road = ClaimRoad(this, "quit to the title screen");
    if (!road) co_return;
    CloseMessageLog();
    Vor_AudioController::StopAmbient();
    co_await CoroutineReturnToTitle();
}

// Claims no road itself: both callers already hold one, so a claim here would be refused.
engine::Routine Vor_LevelLoader::CoroutineReturnToTitle() {
    co_await CoroutineLoadScene(Vor_Globals::SCENE_NAME_TITLESCREEN, true, {});
    co_await engine::NextFrame{};
    // The order matters: the title has replaced the scenario's scenes by now, so its objects no
    // longer use these assets, and the release at the end can free what this lets go.
    if (VorDatabase* db = VorDBManager::DB()) db->UnloadRuntimeAssets();
    GameSerializer::Reset();
    co_await ReleaseUnusedAssets();
}
