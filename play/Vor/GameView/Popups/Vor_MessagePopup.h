#pragma once
// Vor_MessagePopup: the one message pop-up of the game screen. It shows a message with its node's
// picture in the porthole or beside the box (or centred), moves the board camera to the speaking
// node first when placed at a world position, fades in, and asks for one of four answers through
// its button controller. Callbacks are one-shot: cleared before they are called, all cleared by a
// hide. A show that arrives while a faded hide still runs stops that fade, so the new message stays.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Common/PopupOptions.h"
#include "play/Vor/GameView/Popups/MessageRecords.h"
#include "play/Vor/GameView/Popups/Vor_MessageButtonController.h"
#include "session/Models/RuntimeAssets.h"

class Vor_MessagePopup : public engine::Behaviour {
public:
    static constexpr float kFadeInputDelaySeconds = 0.1f;
    static constexpr float kCameraMoveSeconds = 1.0f;
    static constexpr float kIconWorldWidth = RuntimeSprite::kWorldWidth;
    static constexpr float kIconWidth = 88.0f;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("_localizedText", &Vor_MessagePopup::_localizedText)
            .Field("_textLabel", &Vor_MessagePopup::_textLabel)
            .Field("_buttonController", &Vor_MessagePopup::_buttonController)
            .Field("_spriteIconInside", &Vor_MessagePopup::_spriteIconInside)
            .Field("_spriteIconOutside", &Vor_MessagePopup::_spriteIconOutside)
            .Field("_widgetBackground", &Vor_MessagePopup::_widgetBackground)
            .Field("_spriteExtraOutside", &Vor_MessagePopup::_spriteExtraOutside)
            .Field("_spriteExtraInside", &Vor_MessagePopup::_spriteExtraInside)
            .Field("_messageBG", &Vor_MessagePopup::_messageBG)
            .Field("_tweenAlpha", &Vor_MessagePopup::_tweenAlpha)
            .Field("TweenAlphaPanel", &Vor_MessagePopup::TweenAlphaPanel);
    }

    using ProgressDelegate = std::function<void()>;
    using DecisionDelegate = std::function<void(bool confirmed)>;
    /// Null when the cancel button was used.
    using ChoiceSelectedDelegate = std::function<void(std::shared_ptr<MessageChoiceItem> choice)>;
    using ChallengeResultDelegate = std::function<void()>;
    using ChallengeValueChangedDelegate = std::function<void(int delta)>;
    using Choices = std::vector<std::shared_ptr<MessageChoiceItem>>;
    using PopupStyle = Qor::Common::PopupStyle;
    using PopupPlacement = Qor::Common::PopupPlacement;

    engine::Ref<Qor::Common::LocalizedTextWidget> _localizedText;
    engine::Ref<engine::ui::UILabel> _textLabel;
    engine::Ref<Vor_MessageButtonController> _buttonController;
    engine::Ref<engine::ui::UISprite> _spriteIconInside;
    engine::Ref<engine::ui::UISprite> _spriteIconOutside;
    engine::Ref<engine::ui::UIWidget> _widgetBackground;
    engine::Ref<engine::ui::UISprite> _spriteExtraOutside;
    engine::Ref<engine::ui::UISprite> _spriteExtraInside;
    engine::Ref<engine::ui::UIRect> _messageBG;
    engine::Ref<engine::ui::TweenAlpha> _tweenAlpha;
    engine::Ref<engine::ui::UIPanel> TweenAlphaPanel;

    void ShowNormalMessage(const LocalizationPacket& message, const PopupStyle& style, const PopupPlacement& placement,
                           ProgressDelegate progressCallback);
    void ShowConfirmCancelMessage(const LocalizationPacket& message, const ConfirmCancelLocalization& popupLocalization,
                                  const PopupStyle& style, const PopupPlacement& placement,
                                  DecisionDelegate decisionCallback);
    void ShowMultipleChoiceMessage(const LocalizationPacket& message, const PopupStyle& style,
                                   const PopupPlacement& placement, Choices choices, const MessageChoiceItem* cancelChoice,
                                   ChoiceSelectedDelegate choiceCallback);
    void ShowChallengeMessage(const LocalizationPacket& message, const PopupStyle& style, const PopupPlacement& placement,
                              ChallengeResultDelegate resultCallback, ChallengeValueChangedDelegate valueChangedCallback);
    /// With `tween` and an active pop-up: fades out, adds 0.1 s of input delay and deactivates;
    /// otherwise deactivates at once.
    void Hide(bool tween, bool hideChildren);
    void ClearCallbacks();
    void SetTextSize(int fontSize, int widthSize, float ySpacing);
    bool IsVisible() const { return gameObject()->activeInHierarchy(); }
    bool IsTweening() const;
    /// The key of the message last shown ("" for none).
    const std::string& ShownKey() const { return _shownKey; }

protected:
    void OnDestroy() override;

private:
    void Initialize(const LocalizationPacket& message, const PopupStyle& style, const PopupPlacement& placement);
    void ApplyTextSize();
    void ShowText(const LocalizationPacket& message);
    void LayoutPorthole(const PopupStyle& style, const PopupPlacement& placement);
    void Unsubscribe();
    void Appear();
    engine::Routine CoroutineShow();
    engine::Routine CoroutineFadeOut();

    void OnMessageProgress();
    void OnMessageResult(bool result);
    void OnMultipleChoiceResult(int index);
    void OnCancelChoice(bool result);
    void OnChallengeResult();
    void OnChallengeValueChanged(int delta);

    DecisionDelegate _decisionCallback;
    ChoiceSelectedDelegate _choiceSelectedCallback;
    ChallengeResultDelegate _challengeCallback;
    ChallengeValueChangedDelegate _challengeValueChangedCallback;
    ProgressDelegate _progressCallback;
    Choices _items;
    PopupPlacement _placement;
    std::string _shownKey;
    engine::RoutineHandle _coroutineShow;
    engine::RoutineHandle _coroutineFade;
};

/// The same pop-up as the message view inside the monster and item drawers.
class Vor_MenuMessageView : public Vor_MessagePopup {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MenuMessageView>& t) {
        Vor_MessagePopup::Describe(t);
        t.Field("LabelDiscard", &Vor_MenuMessageView::LabelDiscard);
    }
    engine::Ref<engine::ui::UILabel> LabelDiscard;
};
