/*
 * Runs a story screen as a chain of coroutines: the cover moves, the template is placed, then the
 * narration is loaded and played. Taps and the item's completion signal both lead to the prompt;
 * _delayStartTime spaces the taps, and _showingSkip decides whether a tap shows the prompt or
 * leaves. Leaving stops the chain before the exit routine starts, and that routine sets
 * _cutsceneCompleted as its last step. A template that cannot be loaded goes to
 * CompleteWithoutTemplate instead of waiting for taps.
 */
#include "session/Vor/Cutscene/Vor_CutsceneController.h"

#include <cctype>

#include "engine/assets/Enums.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "session/Models/Scenario.h"
#include "session/Vor/Cutscene/Vor_CutsceneItem.h"
#include "session/Vor/GameData.h"

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// EnumName gives a number for a value without a name, so its result cannot tell whether the value
// is known; the name table can.
bool HasName(Cutscene cutscene) {
    for (const auto& entry : kCutsceneNames)
        if (entry.value == cutscene) return true;
    return false;
}

}  // namespace

Vor_CutsceneController* Vor_CutsceneController::Instance() {
    return dynamic_cast<Vor_CutsceneController*>(CutsceneController::Instance());
}

void Vor_CutsceneController::HalfTransitionAndPlay(Cutscene cutsceneID, bool isNewGame) {
    Vor_CutsceneController* c = Instance();
    if (!c) return;
    // Set before the routine starts, since the prompt text and the way out both depend on it.
    c->_isNewGame = isNewGame;
    c->StartCoroutine(c->CoroutineHalfTransition(cutsceneID));
}

void Vor_CutsceneController::FullTransitionAndPlay(Cutscene cutsceneID, bool isNewGame) {
    Vor_CutsceneController* c = Instance();
    if (!c) return;
    c->_isNewGame = isNewGame;
    c->StartCoroutine(c->CoroutineFullTransition(cutsceneID));
}

std::string Vor_CutsceneController::GetPrefabResourcePathForCutscene(Cutscene cutscene) {
    return std::string(kPrefabResourcePath) + engine::assets::EnumName(cutscene);
}

std::string Vor_CutsceneController::GetAudioAssetBundleName(const Scenario* scenario, const std::string& languageCode) {
    // The whole path is lowered, not just its parts: abbreviation "ABC" with code "en" gives
    // "audio/abc/en".
    if (scenario) return Lower("audio/" + scenario->Abbreviation() + "/" + languageCode);
    return Lower("audio/general/" + languageCode);
}

std::string Vor_CutsceneController::NarrationLanguage(Cutscene cutscene, const Scenario* scenario) {
    std::string language = QorPlayerPrefs::GetString(Qor::Common::PersistantGameObject::kPrefLanguage,
                                                     Qor::Common::PersistantGameObject::kDefaultLanguage);
    // The code becomes part of a bundle and a clip name: only the languages the game knows.
    if (!MenuOptions::GetWidgetLanguageForCode(language)) language = Qor::Common::PersistantGameObject::kDefaultLanguage;
    // The defeat screen uses the general bundle, so a scenario's narration languages do not limit
    // it.
    if (cutscene != Cutscene::All_InvestigatorDeath && scenario && !scenario->IsLanguageAudioSupported(language))
        language = Qor::Common::PersistantGameObject::kDefaultLanguage;
    return language;
}

Vor_CutsceneItem* Vor_CutsceneController::Item() const { return _cutscene.get(); }

engine::Routine Vor_CutsceneController::CoroutinePlayCover(bool forward) {
    engine::Ref<engine::ui::TweenAlpha> cover = SceneTransitioner;
    if (!cover) co_return;
    cover->gameObject()->SetActive(true);
    cover->Play(forward);
    // The cover is tested again on each check because it may go away during the wait. A cover
    // hidden by an inactive parent also ends the wait, which could otherwise last forever.
    co_await engine::WaitWhile{[cover] { return cover && cover->enabled() && cover->gameObject()->activeInHierarchy(); }};
}

engine::Routine Vor_CutsceneController::CoroutineHalfTransition(Cutscene cutsceneID) {
    if (CutsceneBG) CutsceneBG->SetActive(true);
    if (SceneTransitioner) {
        SceneTransitioner->gameObject()->SetActive(true);
        // Puts the cover in its closed state, from which the backward play below opens it.
        SceneTransitioner->ResetToEnd();
    }
    co_await CoroutinePlayCover(false);
    co_await CoroutinePlayCutscene(cutsceneID);
}

engine::Routine Vor_CutsceneController::CoroutineFullTransition(Cutscene cutsceneID) {
    co_await CoroutinePlayCover(true);
    // Switched on while the cover is closed, so the change from the board is not seen.
    if (CutsceneBG) CutsceneBG->SetActive(true);
    co_await CoroutinePlayCover(false);
    if (SceneTransitioner) SceneTransitioner->gameObject()->SetActive(false);
    co_await CoroutinePlayCutscene(cutsceneID);
}

engine::Routine Vor_CutsceneController::CoroutinePlayCutscene(Cutscene cutsceneID) {
    // Starts the tap guard. Until now the start time is infinity, so the elapsed time is minus
    // infinity and each tap is refused.
    _delayStartTime = engine::Time::realtimeSinceStartup();
    if (CutsceneBG) CutsceneBG->SetActive(true);
    // A value without a name (a stored id this build does not know) has no template either.
    if (cutsceneID == Cutscene::INVALID || !HasName(cutsceneID)) {
        DebugBehaviour::LogError("Cutscene provided was INVALID - showing InvestigatorDeath cutscene instead.");
        // Replaces the id itself, so the template path and the narration below both follow the
        // defeat screen.
        cutsceneID = Cutscene::All_InvestigatorDeath;
    }
    const std::string path = GetPrefabResourcePathForCutscene(cutsceneID);
    auto request = engine::assets::Resources::LoadAsync<engine::assets::Template>(path);
    co_await request;
    auto file = request->asset();
    if (!file) {
        CompleteWithoutTemplate(path);
        co_return;
    }
    engine::GameObject* placed = engine::Instantiate(*file, UIRoot ? UIRoot->transform() : nullptr);
    DebugBehaviour::Log("Cutscene " + engine::assets::EnumName(cutsceneID) + " plays");
    _cutsceneObject = placed;
    _cutscene = placed ? placed->GetComponent<Vor_CutsceneItem>() : nullptr;
    if (_cutscene) {
        // Removed before it is added, so the handler is attached only once.
        _cutscene->CutsceneCompleted.Remove(this, &Vor_CutsceneController::OnCutsceneCompleted);
        _cutscene->CutsceneCompleted.Add(this, &Vor_CutsceneController::OnCutsceneCompleted);
    } else {
        // Taps still show the prompt and leave; only the automatic completion is missing.
        DebugBehaviour::LogError("Cutscene template \"" + path + "\" has no Vor_CutsceneItem");
    }
    // Awaited, so the fade-in starts only when the narration has begun or has been given up.
    co_await CoroutinePlayNarration(cutsceneID);
    if (CutsceneFadeIn) CutsceneFadeIn->PlayFromStart();
    co_await engine::NextFrame{};
}

engine::Routine Vor_CutsceneController::CoroutinePlayNarration(Cutscene cutsceneID) {
    if (!QorPlayerPrefs::GetBool(kPrefNarration, true)) co_return;
    // Without a scenario the narration comes from the general bundle.
    const Scenario* scenario = cutsceneID == Cutscene::All_InvestigatorDeath ? nullptr : GameData::Scenario();
    const std::string language = NarrationLanguage(cutsceneID, scenario);
    const std::string audioName = _cutscene ? _cutscene->CutsceneAudioName : std::string();
    if (audioName.empty()) co_return;
    if (!Vor_AssetLoader::IsInitialized()) {
        DebugBehaviour::LogWarning("Cutscene narration skipped: the content-bundle loader is not initialised");
        co_return;
    }
    using AssetBundles::AssetBundleManager;
    // Kept in the member before the load starts, so that leaving in the middle of it still knows
    // which bundle to unload.
    _assetBundleName = GetAudioAssetBundleName(scenario, language);
    // The clip name ends in the upper-case code: audio name "Intro" in "de" asks for "Intro_DE".
    auto operation = AssetBundleManager::LoadAssetAsync<engine::AudioClip>(_assetBundleName, audioName + "_" + Upper(language));
    if (operation) co_await operation;
    auto clip = operation ? operation->GetAsset<engine::AudioClip>() : engine::assets::Asset<engine::AudioClip>();
    const std::string english = Qor::Common::PersistantGameObject::kDefaultLanguage;
    if (!clip && language != english) {
        // The chosen language's bundle is let go before English is tried, so none stays loaded.
        AssetBundleManager::UnloadAssetBundle(_assetBundleName);
        // From here the member names the English bundle, the one the exit has to unload.
        _assetBundleName = GetAudioAssetBundleName(scenario, english);
        operation = AssetBundleManager::LoadAssetAsync<engine::AudioClip>(_assetBundleName, audioName + "_" + Upper(english));
        if (operation) co_await operation;
        clip = operation ? operation->GetAsset<engine::AudioClip>() : engine::assets::Asset<engine::AudioClip>();
    }
    // Even without a clip the bundle's name is kept, and the exit unloads it.
    if (!clip || !CutsceneAudio) co_return;
    CutsceneAudio->LoadCutsceneAudio(clip->shared_from_this());
    CutsceneAudio->Play();
}

void Vor_CutsceneController::OnCutsceneCompleted() {
    // Reached from a tap or from the item's own signal; either way the next accepted tap leaves.
    _showingSkip = true;
    if (LabelBeginScenario) {
        LabelBeginScenario->gameObject()->SetActive(true);
        LabelBeginScenario->setText(engine::ui::Localization::Get(_isNewGame ? "CUTSCENE_START" : "CUTSCENE_END"));
    }
    if (_cutscene) _cutscene->RevealAllStoryLabels();
}

void Vor_CutsceneController::OnCutsceneTapped() {
    const double now = engine::Time::realtimeSinceStartup();
    // Left (or leaving) is "already completed": the template's own flag is not, so that the
    // prompt shown after DisplayContinueTime still takes the exit tap.
    if (now - _delayStartTime < kInputDelayInSeconds || _exiting || _cutsceneCompleted) return;
    if (_showingSkip) {
        OnExitCutscene();
        return;
    }
    // Only a tap restarts the guard. After an automatic completion it still counts from the start
    // of play, so the first tap may leave at once.
    _delayStartTime = now;
    OnCutsceneCompleted();
}

void Vor_CutsceneController::OnExitCutscene() {
    if (_exiting || _cutsceneCompleted) return;
    // Turns away further taps and exit calls while the exit routine runs.
    _exiting = true;
    // A narration still loading must not start over the covered screen or the board.
    StopAllCoroutines();
    // Must follow StopAllCoroutines, which would otherwise end this routine too.
    StartCoroutine(CoroutineExitCutscene());
}

engine::Routine Vor_CutsceneController::CoroutineExitCutscene() {
    co_await CoroutinePlayCover(true);
    // For a new game the story screen is hidden behind the closed cover, which then opens on the
    // board. After an ending the cover stays closed.
    if (_isNewGame) {
        if (_cutsceneObject) _cutsceneObject->SetActive(false);
        if (CutsceneBG) CutsceneBG->SetActive(false);
        co_await CoroutinePlayCover(false);
    }
    // Playback stops before the bundle that holds the clip is unloaded.
    if (CutsceneAudio) CutsceneAudio->Stop();
    if (!_assetBundleName.empty()) {
        AssetBundles::AssetBundleManager::UnloadAssetBundle(_assetBundleName);
        _assetBundleName.clear();
    }
    // Set last, so whoever waits for it goes on only after the cover has come to rest and the
    // bundle is released.
    _cutsceneCompleted = true;
}
