#pragma once
// TransitionController: moves the title scene between the title view and the setup view behind a
// black mask, shows the loading screen (a picture, a quote and its author, the loading label)
// while the chosen scenario's texts and scene load, and hands over to the game on the Begin tap.
// It serves a new game out of the setup view and a saved game continued from the main menu; once
// the game has begun it destroys the title scene's menu root. A loading error (no cached scenario
// bundle) is final: Begin stays dead and the old save is kept. Main thread only.

#include <array>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace Qor::Vor {

enum class ErrorCode { NO_ERROR = 0, LOAD_ERROR = 1 };

class TransitionController : public engine::Behaviour {
public:
    static constexpr int kQuoteCount = 8;
    static constexpr int kLoadingPictureCount = 3;
    static constexpr const char* kLoadingPicturePath = "Textures/LoadingScreen/LoadingScreen0";
    static constexpr const char* kBeginSprite = "Button";

    static void Describe(engine::assets::TypeBuilder<TransitionController>& t);

    engine::Ref<engine::GameObject> TitleScreenView;
    engine::Ref<engine::GameObject> SetupView;
    engine::Ref<engine::ui::UISprite> SpriteBlackMask;
    engine::Ref<engine::ui::UITweener> TweenBlackMask;
    engine::Ref<engine::ui::UITweener> TweenQuoteTransition;
    engine::Ref<engine::GameObject> QuoteTransition;
    engine::Ref<engine::ui::UITweener> TweenQuoteLabels;
    engine::Ref<engine::ui::UITweener> TweenBeginScenario;
    engine::Ref<engine::GameObject> LoadingEllipsis;
    engine::Ref<engine::ui::UITexture> TextureBackground;
    engine::Ref<engine::ui::UILabel> LabelQuote;
    engine::Ref<engine::ui::UILabel> LabelAuthor;
    engine::Ref<engine::ui::UILabel> LabelLoading;
    engine::Ref<engine::ui::UILabel> LabelLoadingError;

    /// New Game: the investigator pages rebuilt (an empty party), then the black transition into the
    /// setup view.
    void TransitionToSetup();
    /// The setup view's Back control.
    void TransitionToTitle();
    /// The setup view's final control: the loading screen for the session chosen.
    void TransitionToLoadingScreen();
    /// Continue: the saved session into the loading screen; LOAD_ERROR (nothing changed) when
    /// there is no readable saved session.
    ErrorCode TransitionToSavedGameScreen();
    /// The Begin tap; only once loading has completed.
    void LoadGameScene();
    void LoadingComplete();
    /// No cached scenario bundle: the error label in place of the quote, and Begin gone for good.
    virtual void DisplayLoadingError();

    engine::Routine CoroutineBlackTransition(engine::Ref<engine::GameObject> viewTo, engine::Ref<engine::GameObject> viewFrom);
    engine::Routine CoroutineQuoteTransition(engine::Ref<engine::GameObject> viewFrom);
    engine::Routine CoroutineLoadGameScene();

    bool loadingCompleted() const { return _loadingCompleted; }
    bool loadingErrorShown() const { return _loadingError; }
    /// The quote index and picture number of the loading screen last shown; -1 before.
    int quoteIndex() const { return _quoteIndex; }
    int pictureNumber() const { return _pictureNumber; }

private:
    bool _loadingCompleted = false;
    bool _loadingError = false;
    bool _gameBegun = false;
    int _quoteIndex = -1;
    int _pictureNumber = -1;
    static const std::array<std::string, kQuoteCount> _quotePool;
    static const std::array<std::string, kQuoteCount> _authorPool;
};

}  // namespace Qor::Vor

// The level loader names the controller without its namespace.
using Qor::Vor::TransitionController;
