/*
 * Runs one confirm-or-cancel question at a time and reports the answer through a stored callback.
 * ShowWarning stores the callback, activates the object and plays the fade in. Either button ends
 * in Finish, which takes the callback out, calls it and then starts the fade-out through Hide.
 */
#include "frontend/TitleScreen/MainMenuDialogWarning.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Vor {

void MainMenuDialogWarning::Describe(engine::assets::TypeBuilder<MainMenuDialogWarning>& t) {
    t.Field("_labelWarning", &MainMenuDialogWarning::_labelWarning)
        .Field("_tweenAlpha", &MainMenuDialogWarning::_tweenAlpha)
        .Method("OnButtonConfirm", &MainMenuDialogWarning::OnButtonConfirm)
        .Method("OnButtonCancel", &MainMenuDialogWarning::OnButtonCancel);
}

void MainMenuDialogWarning::ShowWarning(const std::string& warningKey, FinishedDelegate finishedCallback) {
    Finished = std::move(finishedCallback);
    _isShowing = true;
    if (engine::ui::UILabel* label = _labelWarning.get()) label->setText(engine::ui::Localization::Get(warningKey));
    // A fade-out still running from an earlier Hide would switch the object off again just after
    // it reopens.
    StopCoroutine(_fadeOut);
    gameObject()->SetActive(true);
    QorTools::ResetPlayForward(_tweenAlpha.get());
}

void MainMenuDialogWarning::Hide() {
    _isShowing = false;
    // With no tween there is no fade whose end could switch the object off, so it goes off at
    // once.
    if (!_tweenAlpha) {
        gameObject()->SetActive(false);
        return;
    }
    QorTools::ResetPlayReverse(_tweenAlpha.get());
    // Faded out, it would still catch the taps meant for the menu beneath.
    _fadeOut = StartCoroutine(QorTools::CoroutineDisableObjectAfterTweenCompletion(engine::Ref<engine::GameObject>(gameObject()),
                                                                         engine::Ref<engine::ui::UITweener>(_tweenAlpha.get())));
}

void MainMenuDialogWarning::Finish(bool canceled) {
    // Cleared before the call, so it runs at most once.
    FinishedDelegate callback = std::move(Finished);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    Finished = nullptr;
    if (callback) callback(canceled);
    Hide();
}

}  // namespace Qor::Vor
