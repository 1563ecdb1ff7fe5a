#pragma once
// Vor_CutsceneController: plays the game's story screens in the "Cutscene" scene: a prologue
// before a scenario, an ending or the common defeat screen after it. It uncovers the screen (half
// transition, after the loading screen) or covers and uncovers it (full transition, from the
// board), places the template "Cutscenes/" + the cutscene's name under the interface root, plays
// the narration in the player's language, and waits for two taps: the first shows all text and
// the prompt, the second, at least 0.5 s later, leaves. Leaving covers the screen (and, for a new
// game, uncovers the board) and then marks the cutscene completed for the level loader. Every
// road ends in completion: a template that cannot be loaded completes at once.

#include <limits>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "framework/Common/Cutscene/CutsceneController.h"
#include "session/Models/Cutscene.h"

class Scenario;
class Vor_CutsceneItem;

class Vor_CutsceneController : public Qor::Common::CutsceneController {
public:
    static constexpr const char* kPrefabResourcePath = "Cutscenes/";
    static constexpr float kInputDelayInSeconds = 0.5f;
    static constexpr const char* kPrefNarration = "PREF_NARRATION";

    static void Describe(engine::assets::TypeBuilder<Vor_CutsceneController>& t) {
        CutsceneController::Describe(t);
        t.Field("CutsceneBG", &Vor_CutsceneController::CutsceneBG)
            .Field("SceneTransitioner", &Vor_CutsceneController::SceneTransitioner)
            .Field("CutsceneFadeIn", &Vor_CutsceneController::CutsceneFadeIn)
            .Field("LabelBeginScenario", &Vor_CutsceneController::LabelBeginScenario);
    }

    /// The published controller when it is the game's, else null.
    static Vor_CutsceneController* Instance();
    /// Uncovers the screen, then plays; nothing without the controller.
    static void HalfTransitionAndPlay(Cutscene cutsceneID, bool isNewGame);
    /// Covers the screen, shows the background, uncovers it, then plays; nothing without the controller.
    static void FullTransitionAndPlay(Cutscene cutsceneID, bool isNewGame);
    /// "Cutscenes/" + the value's name (its number for a value without one).
    static std::string GetPrefabResourcePathForCutscene(Cutscene cutscene);
    /// "audio/<abbreviation>/<code>" for a scenario, "audio/general/<code>" without; lower case.
    static std::string GetAudioAssetBundleName(const Scenario* scenario, const std::string& languageCode);
    /// The narration's language: "PREF_LANGUAGE" when it is a known code (else "en"), and "en"
    /// for a scenario's cutscene whose scenario has no narration in it.
    static std::string NarrationLanguage(Cutscene cutscene, const Scenario* scenario);

    void OnCutsceneTapped() override;
    void OnExitCutscene() override;

    engine::Ref<engine::GameObject> CutsceneBG;
    engine::Ref<engine::ui::TweenAlpha> SceneTransitioner;
    engine::Ref<engine::ui::TweenAlpha> CutsceneFadeIn;
    engine::Ref<engine::ui::UILabel> LabelBeginScenario;

    /// Test and diagnostics reads.
    Vor_CutsceneItem* Item() const;
    engine::GameObject* PlacedTemplate() const { return _cutsceneObject.get(); }
    const std::string& NarrationBundle() const { return _assetBundleName; }
    bool IsNewGame() const { return _isNewGame; }

protected:
    void Initialize() override {}

private:
    engine::Routine CoroutineHalfTransition(Cutscene cutsceneID);
    engine::Routine CoroutineFullTransition(Cutscene cutsceneID);
    engine::Routine CoroutinePlayCutscene(Cutscene cutsceneID);
    engine::Routine CoroutinePlayNarration(Cutscene cutsceneID);
    engine::Routine CoroutineExitCutscene();
    /// Plays the cover forward (covering) or backward and waits until it has finished.
    engine::Routine CoroutinePlayCover(bool forward);
    void OnCutsceneCompleted();

    engine::Ref<engine::GameObject> _cutsceneObject;
    bool _isNewGame = false;
    engine::Ref<Vor_CutsceneItem> _cutscene;
    std::string _assetBundleName;
    /// Real seconds since start-up; taps are refused until the play routine starts the guard.
    double _delayStartTime = std::numeric_limits<double>::infinity();
    bool _exiting = false;
};
