#pragma once
// MessageViewManager: the static facade through which scenario actions, nodes, the HUD, the
// in-game menu and the save layer show and hide the one message pop-up of the game screen. One
// message at a time: a show first hides what is shown without telling its owner (a warning names
// both, so a content author finds the action left waiting). Every operation does nothing without a
// published manager, and IsVisible is then false.

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Common/PopupOptions.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"

class LocalizationPacket;

class MessageViewManager : public SingletonBehaviour<MessageViewManager> {
public:
    static constexpr float kHideSeconds = 0.5f;

    static void Describe(engine::assets::TypeBuilder<MessageViewManager>& t) {
        t.Field("_messagePopup", &MessageViewManager::_messagePopup);
    }

    using PopupStyle = Qor::Common::PopupStyle;
    using PopupPlacement = Qor::Common::PopupPlacement;

    static void ShowNormal(const LocalizationPacket& message, const PopupStyle& style, const PopupPlacement& placement,
                           Vor_MessagePopup::ProgressDelegate progressCallback);
    static void ShowConfirmCancel(const LocalizationPacket& message, const ConfirmCancelLocalization& popupLocalization,
                                  const PopupStyle& style, const PopupPlacement& placement,
                                  Vor_MessagePopup::DecisionDelegate decisionCallback);
    static void ShowMultipleChoiceMessage(const LocalizationPacket& message, const PopupStyle& style,
                                          const PopupPlacement& placement, Vor_MessagePopup::Choices choices,
                                          const MessageChoiceItem* cancelChoice,
                                          Vor_MessagePopup::ChoiceSelectedDelegate choiceCallback);
    static void ShowChallengeMessage(const LocalizationPacket& message, const PopupStyle& style,
                                     const PopupPlacement& placement, Vor_MessagePopup::ChallengeResultDelegate resultCallback,
                                     Vor_MessagePopup::ChallengeValueChangedDelegate valueChangedCallback);
    /// At once, without tween and without callback; nothing while a hide runs.
    static void Hide();
    /// Hides (faded when `tween`) and calls `finishedCallback` afterwards (0.5 s later when faded);
    /// while a hide runs, only calls it at once.
    static void Hide(bool tween, std::function<void()> finishedCallback);
    /// The pop-up exists and is active in the scene.
    static bool IsVisible();

    engine::Ref<Vor_MessagePopup> _messagePopup;

protected:
    void Initialize() override {}
    void Start() override { Hide(); }

private:
    /// The published manager's pop-up, ready for a show (what was shown hidden first).
    static Vor_MessagePopup* PrepareShow(const LocalizationPacket& message);
    engine::Routine CoroutineHide(std::function<void()> finishedCallback);

    bool _isHiding = false;
};
