#pragma once
// Vor_MessageButtonController: the answer buttons of a message pop-up (Next, Confirm and Cancel,
// one button per choice and a cancel choice, or a number stepped from 0 to 99). Its input is off
// from each appearance until 0.5 s later and again from the first answer on, so every answer is
// raised at most once per message.

#include <memory>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "framework/GameView/GameViewButton.h"
#include "play/Vor/GameView/Popups/MessageRecords.h"

class Vor_MessageButtonController : public engine::Behaviour {
public:
    static constexpr float kInputDelaySeconds = 0.5f;
    static constexpr int kMaxChallengeValue = 99;
    static constexpr const char* kTooManyChoices = "There are too many choices for this Message!";
    static constexpr const char* kUnknownButton = "Unable to find clicked button";

    static void Describe(engine::assets::TypeBuilder<Vor_MessageButtonController>& t);

    using GameViewButton = Qor::Common::GameViewButton;

    engine::Event<> MessageProgress;
    engine::Event<bool> MessageResult;
    engine::Event<int> MessageMultipleChoiceResult;
    engine::Event<> MessageChallengeResult;
    engine::Event<int> MessageChallengeValueChanged;

    engine::Ref<GameViewButton> _buttonCancel, _buttonConfirm, _buttonNext;
    engine::Ref<engine::GameObject> _challengeButtonsParent;
    engine::Ref<GameViewButton> _buttonIncrease, _buttonDecrease, _buttonConfirmChallenge;
    engine::Ref<engine::ui::UILabel> _labelChallengeValue;
    std::vector<engine::Ref<GameViewButton>> _linkedButtons;
    engine::Ref<GameViewButton> _buttonCancelMultipleChoice;
    engine::Ref<engine::GameObject> _continueButtonParent;
    engine::Ref<engine::ui::UIGrid> _grid;

    void InitializeEmpty();
    void InitializeConfirmCancel(const ConfirmCancelLocalization& popupLocalization);
    /// Gives the number of buttons offered (choices shown plus the cancel choice).
    int InitializeMultipleChoice(const std::vector<std::shared_ptr<MessageChoiceItem>>& items,
                                 const MessageChoiceItem* cancelChoice);
    void InitializeChallenge();
    /// Hides every button and registers Confirm and Cancel again.
    void InitializeButtonController();
    void HideAll();
    void SetNextButtonVisibility(bool isVisible, bool tween);
    /// Input off now, on again after 0.5 s.
    void StartInputDelay();
    void StopInputDelay();
    void Register();
    void Unregister();

    bool InputEnabled() const { return _inputEnabled; }
    int Sum() const { return _sum; }

    // Click handlers, bound to the buttons' Clicked events.
    void OnNextClicked(GameViewButton* button);
    void OnConfirmClicked(GameViewButton* button);
    void OnCancelClicked(GameViewButton* button);
    void OnChoiceClicked(GameViewButton* button);
    void OnCancelChoiceClicked(GameViewButton* button);
    void OnIncreaseClicked(GameViewButton* button);
    void OnDecreaseClicked(GameViewButton* button);
    void OnConfirmChallengeClicked(GameViewButton* button);

protected:
    void Awake() override;
    void OnDestroy() override { Unregister(); }

private:
    engine::Routine CoroutineInputDelay();
    /// Every button's click handlers of this controller removed.
    void RemoveClickHandlers();
    /// Input off and the delay stopped: the first answer wins.
    void EndInput();
    void Bind(GameViewButton* button, void (Vor_MessageButtonController::*handler)(GameViewButton*));
    void ShowSum();
    void Finish();

    int _sum = 0;
    bool _inputEnabled = false;
    engine::RoutineHandle _coroutineInputDelay;
};
