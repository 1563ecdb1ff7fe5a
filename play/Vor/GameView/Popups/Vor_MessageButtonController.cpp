/*
 * Turns one set of buttons into the answer row for whichever kind of message is shown. An
 * Initialize method first hides everything and drops the old click handlers, then shows and binds
 * just the buttons its kind needs. StartInputDelay must follow before a tap counts, because the
 * handlers ignore clicks while _inputEnabled is false. An accepted answer closes the input through
 * EndInput and then raises an event for the pop-up; Increase and Decrease leave it open, so the
 * number can be stepped repeatedly.
 */
#include "play/Vor/GameView/Popups/Vor_MessageButtonController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/DebugBehaviour.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

// Only the wired references are described. The running state (_sum, _inputEnabled and the delay
// handle) is left out and starts from its defaults.
void Vor_MessageButtonController::Describe(engine::assets::TypeBuilder<Vor_MessageButtonController>& t) {
    t.Field("_buttonCancel", &Vor_MessageButtonController::_buttonCancel)
        .Field("_buttonConfirm", &Vor_MessageButtonController::_buttonConfirm)
        .Field("_buttonNext", &Vor_MessageButtonController::_buttonNext)
        .Field("_challengeButtonsParent", &Vor_MessageButtonController::_challengeButtonsParent)
        .Field("_buttonIncrease", &Vor_MessageButtonController::_buttonIncrease)
        .Field("_buttonDecrease", &Vor_MessageButtonController::_buttonDecrease)
        .Field("_buttonConfirmChallenge", &Vor_MessageButtonController::_buttonConfirmChallenge)
        .Field("_labelChallengeValue", &Vor_MessageButtonController::_labelChallengeValue)
        .Field("_linkedButtons", &Vor_MessageButtonController::_linkedButtons)
        .Field("_buttonCancelMultipleChoice", &Vor_MessageButtonController::_buttonCancelMultipleChoice)
        .Field("_continueButtonParent", &Vor_MessageButtonController::_continueButtonParent)
        .Field("_grid", &Vor_MessageButtonController::_grid);
}

void Vor_MessageButtonController::Awake() {
    // A grid that was wired wins; otherwise the one on this object is used. Both may be absent,
    // which Finish tolerates.
    if (!_grid) _grid = GetComponent<engine::ui::UIGrid>();
    Register();
}

void Vor_MessageButtonController::Bind(GameViewButton* button,
                                       void (Vor_MessageButtonController::*handler)(GameViewButton*)) {
    if (!button) return;
    // Removing first keeps the handler registered once however often a message is initialized.
    // Registered twice, one tap on Increase would step the number by 2.
    button->Clicked.Remove(this, handler);
    button->Clicked.Add(this, handler);
}

void Vor_MessageButtonController::RemoveClickHandlers() {
    const auto clear = [this](GameViewButton* button) {
        if (!button) return;
        // The whole set of handlers is removed from each button, whichever Initialize method bound
        // them, so callers need not know which kind of message was showing.
        for (auto handler : {&Vor_MessageButtonController::OnNextClicked, &Vor_MessageButtonController::OnConfirmClicked,
                             &Vor_MessageButtonController::OnCancelClicked, &Vor_MessageButtonController::OnChoiceClicked,
                             &Vor_MessageButtonController::OnCancelChoiceClicked,
                             &Vor_MessageButtonController::OnIncreaseClicked,
                             &Vor_MessageButtonController::OnDecreaseClicked,
                             &Vor_MessageButtonController::OnConfirmChallengeClicked})
            button->Clicked.Remove(this, handler);
    };
    for (GameViewButton* b : {_buttonCancel.get(), _buttonConfirm.get(), _buttonNext.get(), _buttonIncrease.get(),
                              _buttonDecrease.get(), _buttonConfirmChallenge.get(), _buttonCancelMultipleChoice.get()})
        clear(b);
    for (const auto& b : _linkedButtons) clear(b.get());
}

// Binds only Confirm and Cancel. The other buttons get their handlers in the Initialize method
// that shows them, after this has cleared the previous ones.
void Vor_MessageButtonController::Register() {
    RemoveClickHandlers();
    Bind(_buttonConfirm.get(), &Vor_MessageButtonController::OnConfirmClicked);
    Bind(_buttonCancel.get(), &Vor_MessageButtonController::OnCancelClicked);
}

void Vor_MessageButtonController::Unregister() { RemoveClickHandlers(); }

void Vor_MessageButtonController::HideAll() {
    for (GameViewButton* b : {_buttonCancel.get(), _buttonConfirm.get(), _buttonNext.get(), _buttonIncrease.get(),
                              _buttonDecrease.get(), _buttonConfirmChallenge.get(), _buttonCancelMultipleChoice.get()})
        if (b) b->SetVisible(false, false);
    for (const auto& b : _linkedButtons)
        if (b) b->SetVisible(false, false);
    // The parents are switched off as well as the buttons, so an Initialize method that needs one
    // must activate it again; a visible button under an inactive parent would not show.
    if (engine::GameObject* g = _challengeButtonsParent.get()) g->SetActive(false);
    if (engine::GameObject* g = _continueButtonParent.get()) g->SetActive(false);
    if (engine::ui::UILabel* label = _labelChallengeValue.get())
        if (engine::Transform* parent = label->transform()->parent()) parent->gameObject()->SetActive(false);
}

void Vor_MessageButtonController::InitializeButtonController() {
    HideAll();
    Register();
}

// Last step of an Initialize method: the grid is laid out once the buttons' visibility is decided,
// so it arranges the final set.
void Vor_MessageButtonController::Finish() {
    gameObject()->SetActive(true);
    if (engine::ui::UIGrid* grid = _grid.get()) grid->Reposition();
}

void Vor_MessageButtonController::SetNextButtonVisibility(bool isVisible, bool tween) {
    GameViewButton* next = _buttonNext.get();
    if (!next) return;
    // The object is activated before SetVisible so that a tween has an active object to run on.
    // When hiding, the object is left to SetVisible, since deactivating it here would cut the
    // tween short.
    if (isVisible) next->gameObject()->SetActive(true);
    next->SetVisible(isVisible, tween);
}

void Vor_MessageButtonController::InitializeEmpty() {
    InitializeButtonController();
    Bind(_buttonNext.get(), &Vor_MessageButtonController::OnNextClicked);
    SetNextButtonVisibility(true, true);
    if (engine::GameObject* g = _continueButtonParent.get()) g->SetActive(true);
    Finish();
}

void Vor_MessageButtonController::InitializeConfirmCancel(const ConfirmCancelLocalization& popupLocalization) {
    InitializeButtonController();
    if (GameViewButton* b = _buttonConfirm.get()) {
        b->SetLocalization(&popupLocalization.ConfirmLocalization);
        b->SetVisible(true, false);
    }
    if (GameViewButton* b = _buttonCancel.get()) {
        b->SetLocalization(&popupLocalization.CancelLocalization);
        b->SetVisible(true, false);
    }
    Finish();
}

// Item i belongs to linked button i throughout. With three items of which the second is not
// offered, plus a set cancel choice, buttons 0 and 2 and the cancel button show and the result is
// 3. A result of 0 means no answer was put up.
int Vor_MessageButtonController::InitializeMultipleChoice(const std::vector<std::shared_ptr<MessageChoiceItem>>& items,
                                                          const MessageChoiceItem* cancelChoice) {
    InitializeButtonController();
    if (items.empty() || _linkedButtons.empty()) return 0;
    // The surplus is only warned about: with six items and five buttons, the sixth item gets no
    // button and is not counted.
    if (items.size() > _linkedButtons.size()) DebugBehaviour::LogWarning(kTooManyChoices);
    int offered = 0;
    for (std::size_t i = 0; i < _linkedButtons.size(); ++i) {
        GameViewButton* button = _linkedButtons[i].get();
        const MessageChoiceItem* choice = i < items.size() ? items[i].get() : nullptr;
        // A choice not offered leaves its button hidden, so the indexes keep matching.
        if (!button || !choice || !choice->IsOffered()) continue;
        Bind(button, &Vor_MessageButtonController::OnChoiceClicked);
        button->SetLocalization(&choice->Localization);
        button->SetVisible(true, false);
        ++offered;
    }
    if (GameViewButton* cancel = _buttonCancelMultipleChoice.get()) {
        // A cancel choice counts only if it has an event to send; one without an event is treated
        // like none at all.
        if (cancelChoice && cancelChoice->Event.IsSet()) {
            cancel->SetLocalization(&cancelChoice->Localization);
            Bind(cancel, &Vor_MessageButtonController::OnCancelChoiceClicked);
            cancel->SetVisible(true, false);
            ++offered;
        } else {
            cancel->SetVisible(false, false);
        }
    }
    Finish();
    return offered;
}

void Vor_MessageButtonController::InitializeChallenge() {
    InitializeButtonController();
    if (_linkedButtons.empty()) return;
    Bind(_buttonIncrease.get(), &Vor_MessageButtonController::OnIncreaseClicked);
    Bind(_buttonDecrease.get(), &Vor_MessageButtonController::OnDecreaseClicked);
    Bind(_buttonConfirmChallenge.get(), &Vor_MessageButtonController::OnConfirmChallengeClicked);
    for (GameViewButton* b : {_buttonIncrease.get(), _buttonDecrease.get(), _buttonConfirmChallenge.get()})
        if (b) b->SetVisible(true, false);
    if (engine::GameObject* g = _challengeButtonsParent.get()) g->SetActive(true);
    // The number restarts at 0 for each challenge, and must do so before ShowSum writes it to the
    // label.
    _sum = 0;
    ShowSum();
    Finish();
}

void Vor_MessageButtonController::ShowSum() {
    engine::ui::UILabel* label = _labelChallengeValue.get();
    if (!label) return;
    // HideAll switched the label's parent off, so it is activated here before the text is set.
    if (engine::Transform* parent = label->transform()->parent()) parent->gameObject()->SetActive(true);
    label->setText(std::to_string(_sum));
}

void Vor_MessageButtonController::StartInputDelay() {
    StopInputDelay();
    _inputEnabled = false;
    if (gameObject()->activeInHierarchy()) _coroutineInputDelay = StartCoroutine(CoroutineInputDelay());
}

// Leaves _inputEnabled as it is, so stopping a delay halfway keeps the input off.
void Vor_MessageButtonController::StopInputDelay() {
    if (_coroutineInputDelay) StopCoroutine(_coroutineInputDelay);
    _coroutineInputDelay = {};
}

engine::Routine Vor_MessageButtonController::CoroutineInputDelay() {
    co_await engine::WaitForSeconds{kInputDelaySeconds};
    _inputEnabled = true;
}

// Runs before the answer's event is raised. A listener may show the next message from inside that
// event, which binds the buttons anew; ending the input afterwards would strip those fresh
// handlers.
void Vor_MessageButtonController::EndInput() {
    _inputEnabled = false;
    StopInputDelay();
    RemoveClickHandlers();
}

void Vor_MessageButtonController::OnNextClicked(GameViewButton*) {
    if (!_inputEnabled || !gameObject()->activeInHierarchy()) return;
    EndInput();
    AudioController::PlaySound(SoundID::UI_SoftButton);
    // Hidden before the event for the same reason: a listener that shows another message makes
    // Next visible again, and that must come last.
    SetNextButtonVisibility(false, true);
    MessageProgress.Invoke();
}

void Vor_MessageButtonController::OnConfirmClicked(GameViewButton*) {
    if (!_inputEnabled) return;
    EndInput();
    MessageResult.Invoke(true);
}

void Vor_MessageButtonController::OnCancelClicked(GameViewButton*) {
    if (!_inputEnabled) return;
    EndInput();
    MessageResult.Invoke(false);
}

void Vor_MessageButtonController::OnChoiceClicked(GameViewButton* button) {
    if (!_inputEnabled) return;
    EndInput();
    // The button's position in _linkedButtons is the answer, and it equals the item's index
    // because hidden choices keep their place.
    const auto it = std::find_if(_linkedButtons.begin(), _linkedButtons.end(),
                                 [button](const engine::Ref<GameViewButton>& b) { return b.get() == button; });
    // The null test matters because a null button would otherwise match an empty slot in the list.
    if (!button || it == _linkedButtons.end()) {
        DebugBehaviour::LogError(kUnknownButton);
        return;
    }
    MessageMultipleChoiceResult.Invoke(static_cast<int>(it - _linkedButtons.begin()));
}

// Shares MessageResult with Confirm and Cancel; the pop-up tells the two apart by which of its
// handlers it subscribed for the current message.
void Vor_MessageButtonController::OnCancelChoiceClicked(GameViewButton*) {
    if (!_inputEnabled) return;
    EndInput();
    MessageResult.Invoke(false);
}

void Vor_MessageButtonController::OnIncreaseClicked(GameViewButton*) {
    if (!_inputEnabled) return;
    // The event carries the step of this tap, not the total. The total is held between 0 and
    // kMaxChallengeValue, so 99 plus 1 still shows 99.
    MessageChallengeValueChanged.Invoke(1);
    _sum = std::min(_sum + 1, kMaxChallengeValue);
    ShowSum();
}

void Vor_MessageButtonController::OnDecreaseClicked(GameViewButton*) {
    if (!_inputEnabled) return;
    MessageChallengeValueChanged.Invoke(-1);
    // The lower bound: stepping down from 0 leaves 0.
    _sum = std::max(_sum - 1, 0);
    ShowSum();
}

void Vor_MessageButtonController::OnConfirmChallengeClicked(GameViewButton*) {
    if (!_inputEnabled) return;
    EndInput();
    AudioController::PlaySound(SoundID::UI_Button1);
    // No value is passed along. A listener takes it from Sum(), which EndInput leaves untouched,
    // or from the steps it has added up.
    MessageChallengeResult.Invoke();
}
