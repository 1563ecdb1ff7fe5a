#pragma once
// Vor_LevelLoader: moves the game between the title screen and a running scenario. It adds the
// chosen variant's scenes out of the cached "scenarios" bundle, plays the prologue before the game
// starts, plays an ending and returns to the title screen, or returns without one. It sits on the
// persistent app root; the static operations find it as the published LevelLoader and do nothing
// when that is not one of these.
//
// Each road is one routine on the loader; a road asked for while another runs is refused with a
// warning, so two roads never load and unload scenes over each other.

#include <memory>
#include <string>

#include "framework/Common/Cutscene/LevelLoader.h"
#include "session/Models/Cutscene.h"

namespace engine::bundles {
class AssetBundle;
}

class Vor_LevelLoader : public Qor::Common::LevelLoader {
public:
    /// Real seconds the preload waits for the bundle request before it counts the bundle as missing.
    static constexpr double kBundleWaitSeconds = 60.0;
    static constexpr const char* kScenarioBundle = "scenarios";

    static void Describe(engine::assets::TypeBuilder<Vor_LevelLoader>&) {}

    /// The published loader when it is the game's; else null.
    static Vor_LevelLoader* Instance();

    /// Loads "Cutscene" (with `showCutscene`) and the variant's scenes of the bundle; `cutsceneID`
    /// is not used here.
    engine::Routine CoroutinePreloadGame(std::string sceneToLoad, bool showCutscene, Cutscene cutsceneID);
    static void BeginGame(bool showCutscene, Cutscene cutsceneID);
    /// The begin road: the loading screen runs it directly for a continued game.
    static engine::Routine CoroutineBeginGame(bool showCutscene, Cutscene cutsceneID);
    static void EndGame(Cutscene cutscene);
    static void QuitToTitlescreen();
    /// Adds every scene of the bundle that belongs to the variant `sceneToLoad`, in the bundle's
    /// order; the number of scenes loaded.
    engine::Routine CoroutineLoadSceneFromAssetbundle(std::string sceneToLoad, std::shared_ptr<engine::bundles::AssetBundle> bundle,
                                                      std::shared_ptr<int> loaded = {});

    /// Whether a road (preload, begin, end, quit) is running.
    bool IsRoadRunning() const { return _roadRunning; }

protected:
    engine::Routine CoroutineLoadEndGame(Cutscene cutscene);
    engine::Routine CoroutineQuitToTitlescreen();

private:
    class Road;
    /// Claims the loader for one road; null (with a warning) when another road runs.
    static std::unique_ptr<Road> ClaimRoad(Vor_LevelLoader* loader, const char* road);
    static void ShowLoadingError();
    /// The title screen in single mode, then the scenario's runtime state let go.
    engine::Routine CoroutineReturnToTitle();

    bool _roadRunning = false;
};
