/*
 * Runs each screen change as a coroutine: the entry points start one and return at once, and the
 * new view appears while its tweens play. New and saved games both go through
 * CoroutineQuoteTransition, which reads the session from GameData, so the session has to be in
 * place first. Loading ends in LoadingComplete or, after DisplayLoadingError, without a Begin.
 * Three flags link the coroutines to the taps: _loadingCompleted opens LoadGameScene,
 * _loadingError closes it and _gameBegun lets it through once.
 */
#include "frontend/TitleScreen/TransitionController.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIEventTrigger.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "framework/Tools/QorTools.h"
#include "frontend/Setup/InvestigatorSelectionManager.h"
#include "frontend/Setup/SetupViewController.h"
#include "session/Models/Scenario.h"
#include "session/Vor/Audio/Vor_AudioController.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_LevelLoader.h"

using Qor::Common::AudioController;
using Qor::Common::LoopID;
using Qor::Common::SoundID;
using Qor::Common::PersistantGameObject;

namespace Qor::Vor {

namespace {
// Seconds the menu root is kept after the loading screen has gone, for new and saved games alike.
constexpr float kBeginSettleSeconds = 1.5f;

// Appends the index to the prefix: with kQuoteCount at 8, LOADING_QUOTE_ gives the keys
// LOADING_QUOTE_0 to LOADING_QUOTE_7.
std::array<std::string, TransitionController::kQuoteCount> Keys(const char* prefix) {
    std::array<std::string, TransitionController::kQuoteCount> keys;
    for (int i = 0; i < TransitionController::kQuoteCount; ++i) keys[static_cast<std::size_t>(i)] = prefix + std::to_string(i);
    return keys;
}

void SetText(engine::ui::UILabel* label, const std::string& key) {
    if (label) label->setText(engine::ui::Localization::Get(key));
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Without a scenario this gives Cutscene::INVALID, so callers can pass the result on without a
// check of their own.
Cutscene PrologueOfSession() {
    const ::Scenario* scenario = GameData::Scenario();
    return scenario ? scenario->PrologueCutscene : Cutscene::INVALID;
}
}  // namespace

// The two pools run in parallel: one index picks a quote and its author, so both need a text under
// the same number.
const std::array<std::string, TransitionController::kQuoteCount> TransitionController::_quotePool = Keys("LOADING_QUOTE_");
const std::array<std::string, TransitionController::kQuoteCount> TransitionController::_authorPool = Keys("AUTHOR_QUOTE_");

// Scene files bind by these strings, so a name changed here has to change there too.
// TransitionToSavedGameScreen is not bound: its caller is code, which gets the ErrorCode.
void TransitionController::Describe(engine::assets::TypeBuilder<TransitionController>& t) {
    t.Field("TitleScreenView", &TransitionController::TitleScreenView)
        .Field("SetupView", &TransitionController::SetupView)
        .Field("SpriteBlackMask", &TransitionController::SpriteBlackMask)
        .Field("TweenBlackMask", &TransitionController::TweenBlackMask)
        .Field("TweenQuoteTransition", &TransitionController::TweenQuoteTransition)
        .Field("QuoteTransition", &TransitionController::QuoteTransition)
        .Field("TweenQuoteLabels", &TransitionController::TweenQuoteLabels)
        .Field("TweenBeginScenario", &TransitionController::TweenBeginScenario)
        .Field("LoadingEllipsis", &TransitionController::LoadingEllipsis)
        .Field("TextureBackground", &TransitionController::TextureBackground)
        .Field("LabelQuote", &TransitionController::LabelQuote)
        .Field("LabelAuthor", &TransitionController::LabelAuthor)
        .Field("LabelLoading", &TransitionController::LabelLoading)
        .Field("LabelLoadingError", &TransitionController::LabelLoadingError)
        .Method("TransitionToSetup", &TransitionController::TransitionToSetup)
        .Method("TransitionToTitle", &TransitionController::TransitionToTitle)
        .Method("TransitionToLoadingScreen", &TransitionController::TransitionToLoadingScreen)
        .Method("LoadGameScene", &TransitionController::LoadGameScene);
}

void TransitionController::TransitionToSetup() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // The pages are rebuilt before the fade starts. If the view, wizard or page is missing, the
    // rebuild is skipped and the transition still runs.
    if (SetupView)
        if (auto* wizard = SetupView->GetComponent<SetupViewController>())
            if (InvestigatorSelectionManager* page = wizard->PanelInvestigatorSelect.get()) page->SetUpInvestigatorPages();
    StartCoroutine(CoroutineBlackTransition(SetupView, TitleScreenView));
}

void TransitionController::TransitionToTitle() {
    AudioController::PlaySound(SoundID::UI_Button1);
    StartCoroutine(CoroutineBlackTransition(TitleScreenView, SetupView));
}

void TransitionController::TransitionToLoadingScreen() { StartCoroutine(CoroutineQuoteTransition(SetupView)); }

// The model goes into GameData before the coroutine starts, because the coroutine takes the
// scenario, the variant and the saved-game flag from there.
ErrorCode TransitionController::TransitionToSavedGameScreen() {
    std::shared_ptr<GameDataModel> model = GameData::LoadSavedGameData();
    if (!model) return ErrorCode::LOAD_ERROR;
    GameData::Initialize(model);
    StartCoroutine(CoroutineQuoteTransition(SetupView));
    return ErrorCode::NO_ERROR;
}

// Both views are taken by value, so the coroutine frame holds its own references across the waits.
// The swap happens between the forward and reverse tweens, while the mask covers the screen.
engine::Routine TransitionController::CoroutineBlackTransition(engine::Ref<engine::GameObject> viewTo,
                                                               engine::Ref<engine::GameObject> viewFrom) {
    if (SpriteBlackMask) SpriteBlackMask->gameObject()->SetActive(true);
    co_await QorTools::CoroutinePlayForward(TweenBlackMask);
    // The target view chooses the ambient loop. The loading screen is neither view, so going there
    // stops the ambient sound.
    if (viewTo && viewTo == TitleScreenView)
        AudioController::PlayAmbient(LoopID::Ambient_MainMenu, true);
    else if (viewTo && viewTo == SetupView)
        AudioController::PlayAmbient(LoopID::Ambient_Setup, true);
    else
        Vor_AudioController::StopAmbient();
    SetActive(viewTo.get(), true);
    SetActive(viewFrom.get(), false);
    co_await QorTools::CoroutinePlayReverse(TweenBlackMask);
    if (SpriteBlackMask) SpriteBlackMask->gameObject()->SetActive(false);
}

engine::Routine TransitionController::CoroutineQuoteTransition(engine::Ref<engine::GameObject> viewFrom) {
    // 1-2. The picture, the quote and its author, the loading label; Begin shows nothing yet.
    _loadingCompleted = false;
    // The upper bound is exclusive, hence the + 1: with three pictures the range is 1 to 3, and 2
    // loads LoadingScreen02.
    _pictureNumber = engine::Random::Range(1, kLoadingPictureCount + 1);
    if (engine::ui::UITexture* background = TextureBackground.get()) {
        auto picture = engine::assets::Resources::Load<engine::Texture>(kLoadingPicturePath + std::to_string(_pictureNumber));
        // A picture that fails to load sets a null texture, so the one shown before does not stay.
        background->setMainTexture(picture ? picture->shared_from_this() : nullptr);
    }
    co_await engine::NextFrame{};
    SetActive(LoadingEllipsis.get(), true);
    _quoteIndex = engine::Random::Range(0, kQuoteCount);
    // The same index serves both pools: 3 shows LOADING_QUOTE_3 with AUTHOR_QUOTE_3.
    SetText(LabelQuote.get(), _quotePool[static_cast<std::size_t>(_quoteIndex)]);
    SetText(LabelAuthor.get(), _authorPool[static_cast<std::size_t>(_quoteIndex)]);
    if (TweenBeginScenario)
        if (auto* sprite = TweenBeginScenario->GetComponent<engine::ui::UISprite>()) sprite->setSpriteName("");
    SetText(LabelLoading.get(), "UI_LOADING");

    // 3.
    co_await CoroutineBlackTransition(QuoteTransition, viewFrom);
    // The quote labels start to play after the black mask has lifted, since the transition is
    // awaited to its end.
    co_await QorTools::CoroutinePlayForward(TweenQuoteLabels);

    // 4. Without a level loader there is nothing to load.
    PersistantGameObject* root = PersistantGameObject::Instance();
    // A missing root and a root without the loader component both give null here, and both go
    // straight to the Begin state.
    auto* loader = root ? root->GetComponent<Vor_LevelLoader>() : nullptr;
    if (!loader) {
        LoadingComplete();
        co_return;
    }

    // 5. The scenario's texts: English, then the chosen language when the scenario has it.
    const ::Scenario* scenario = GameData::Scenario();
    // With no scenario the key is empty, and the load below is still awaited with it.
    const std::string nameKey = scenario ? scenario->NameKey() : std::string();
    co_await root->CoroutineLoadScenarioLocalization(nameKey, PersistantGameObject::kDefaultLanguage);
    const std::string language =
        QorPlayerPrefs::GetString(PersistantGameObject::kPrefLanguage, PersistantGameObject::kDefaultLanguage);
    // The second load comes on top of the first, so the default language has to go in before it. A
    // player on the default language, or on one the scenario lacks, gets the first load alone.
    if (language != PersistantGameObject::kDefaultLanguage && scenario && scenario->IsLanguageTextSupported(language))
        co_await root->CoroutineLoadScenarioLocalization(nameKey, language);

    // 6. A new game adds the prologue's scene; the scenario's scenes come from the bundle.
    const ::ScenarioVariant* variant = GameData::ScenarioVariant();
    // Read once before the long wait, so the preload and the branch after it act on the same
    // answer.
    const bool savedGame = GameData::IsSavedGame();
    co_await loader->CoroutinePreloadGame(variant ? variant->SceneName() : std::string(), !savedGame, PrologueOfSession());

    // 7. A loading error keeps the old game: no save is begun, none is cleared.
    if (_loadingError) {
        // DisplayLoadingError can set the flag while this coroutine is suspended, so it is tested
        // after the preload and before anything touches the save.
        QorDebug::LogError("Loading screen: the scenario could not be loaded; the saved game is kept");
        co_return;
    }
    // A saved game begins here, beneath the loading screen, while a new game begins in
    // CoroutineLoadGameScene after the tap. The new game's branch drops the old save, which is why
    // it must come after the error test.
    if (savedGame)
        co_await Vor_LevelLoader::CoroutineBeginGame(false, PrologueOfSession());
    else
        GameData::ClearSavedGameData();
    // 8.
    LoadingComplete();
}

// Turns the loading screen into the Begin screen: LabelLoading is reused for the Begin text and
// the ellipsis goes. The flag is set last, so LoadGameScene ignores taps until the control is in
// place.
void TransitionController::LoadingComplete() {
    if (_loadingError) return;  // the error screen stays
    if (TweenBeginScenario) {
        if (auto* sprite = TweenBeginScenario->GetComponent<engine::ui::UISprite>()) sprite->setSpriteName(kBeginSprite);
    }
    SetText(LabelLoading.get(), "UI_BEGIN_SCENARIO");
    if (TweenBeginScenario) {
        TweenBeginScenario->gameObject()->SetActive(true);
        QorTools::ResetPlayForward(TweenBeginScenario.get());
    }
    SetActive(LoadingEllipsis.get(), false);
    _loadingCompleted = true;
}

void TransitionController::LoadGameScene() {
    // _gameBegun stops a second tap during the fade or the settling wait from starting a second
    // coroutine, which would begin a new game twice.
    if (!_loadingCompleted || _loadingError || _gameBegun) return;
    _gameBegun = true;
    StartCoroutine(CoroutineLoadGameScene());
}

// The two branches differ because a saved game was begun during loading: it needs the quote screen
// faded away, whereas a new game is begun behind the black mask.
engine::Routine TransitionController::CoroutineLoadGameScene() {
    if (GameData::IsSavedGame()) {
        // The game already runs beneath the loading screen: only the screen goes.
        SetActive(TitleScreenView.get(), false);
        // The title view was hidden just before this because loading a saved game deactivates
        // SetupView and leaves the title view as it was.
        co_await QorTools::CoroutinePlayForward(TweenQuoteTransition);
    } else {
        SetActive(SpriteBlackMask ? SpriteBlackMask->gameObject() : nullptr, true);
        co_await QorTools::CoroutinePlayForward(TweenBlackMask);
        // The mask is fully drawn at this point, so the loading screen can vanish and the game
        // begin unseen before the mask lifts.
        SetActive(QuoteTransition.get(), false);
        Vor_LevelLoader::BeginGame(true, PrologueOfSession());
        co_await QorTools::CoroutinePlayReverse(TweenBlackMask);
        SetActive(SpriteBlackMask ? SpriteBlackMask->gameObject() : nullptr, false);
    }
    // The wait comes before the destruction because this coroutine belongs to the controller,
    // which sits under the root being destroyed. A controller without a parent destroys nothing.
    co_await engine::WaitForSeconds{kBeginSettleSeconds};
    // The menu root goes with this controller; the release of what it held runs on by itself.
    if (engine::Transform* parent = transform()->parent()) engine::Destroy(parent->gameObject());
    engine::assets::Resources::UnloadUnusedAssets();
}

// The flag goes up first, so a later LoadingComplete returns early and leaves this screen alone.
void TransitionController::DisplayLoadingError() {
    _loadingError = true;
    if (QuoteTransition)
        if (auto* trigger = QuoteTransition->GetComponent<engine::ui::UIEventTrigger>()) trigger->onClick.Clear();
    SetActive(LabelLoadingError ? LabelLoadingError->gameObject() : nullptr, true);
    SetActive(LabelLoading ? LabelLoading->gameObject() : nullptr, false);
    SetActive(LabelQuote ? LabelQuote->gameObject() : nullptr, false);
    SetActive(TweenQuoteLabels ? TweenQuoteLabels->gameObject() : nullptr, false);
    if (TweenBeginScenario) engine::Destroy(TweenBeginScenario->gameObject());
    if (LoadingEllipsis) engine::Destroy(LoadingEllipsis.get());
}

}  // namespace Qor::Vor
