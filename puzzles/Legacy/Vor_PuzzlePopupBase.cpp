/*
 * Shows or hides the pop-up object and turns its two button clicks into one callback, false for
 * close and true for completed. A click only reports: these handlers do not hide the pop-up, so
 * the callback's owner has to call Hide.
 */
#include "puzzles/Legacy/Vor_PuzzlePopupBase.h"

#include "engine/core/GameObject.h"

namespace Qor::Vor {

void Vor_PuzzlePopupBase::Show(IPuzzle* model, PuzzleClosedDelegate finished) {
    _model = model;
    _callbackFinished = std::move(finished);
    // Handlers come off first, so a second Show without a Hide does not stack them.
    Unsubscribe();
    if (_buttonClose) _buttonClose->Clicked.Add(this, &Vor_PuzzlePopupBase::OnCloseClicked);
    if (_buttonCompleted) _buttonCompleted->Clicked.Add(this, &Vor_PuzzlePopupBase::OnCompletedClicked);
    gameObject()->SetActive(true);
}

void Vor_PuzzlePopupBase::Hide() {
    Unsubscribe();
    gameObject()->SetActive(false);
    _callbackFinished = nullptr;
}

void Vor_PuzzlePopupBase::Unsubscribe() {
    if (_buttonClose) _buttonClose->Clicked.Remove(this, &Vor_PuzzlePopupBase::OnCloseClicked);
    if (_buttonCompleted) _buttonCompleted->Clicked.Remove(this, &Vor_PuzzlePopupBase::OnCompletedClicked);
}

void Vor_PuzzlePopupBase::OnCloseClicked(Qor::Common::GameViewButton*) {
    if (_callbackFinished) _callbackFinished(false);
}

void Vor_PuzzlePopupBase::OnCompletedClicked(Qor::Common::GameViewButton*) {
    if (_callbackFinished) _callbackFinished(true);
}

}  // namespace Qor::Vor
