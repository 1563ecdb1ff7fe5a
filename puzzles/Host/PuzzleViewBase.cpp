/*
 * Runs a puzzle view from slide-in to slide-out. Completion starts a coroutine that shows the
 * banner, waits and then calls Hide; Hide plays the tween backwards and raises PuzzleClosed at its
 * end, so listeners hear of the close after the slide and not when it is requested.
 */
#include "puzzles/Host/PuzzleViewBase.h"

#include "engine/render/Layers.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Vor {

using Qor::Common::AudioController;
using Qor::Common::SoundID;

int PuzzleLayer() { return engine::LayerMask::NameToLayer("PuzzleUI"); }

void PuzzleViewBase::Show() {
    AudioController::PlaySound(SoundID::UI_UISlideIn);
    gameObject()->SetActive(true);
    // Cleared so that a view shown again can be hidden again.
    _hiding = false;
    if (ViewTween) QorTools::ResetPlayForward(ViewTween.get());
}

void PuzzleViewBase::Hide() {
    // The close control and the banner may both ask; one slide-out is enough.
    if (_hiding) return;
    _hiding = true;
    AudioController::PlaySound(SoundID::UI_UISlideOut);
    StartCoroutine(CoroutineHide());
}

engine::Routine PuzzleViewBase::CoroutineHide() {
    // Without a tween there is nothing to wait for, and the close is still reported.
    if (ViewTween) co_await QorTools::CoroutinePlayReverse(ViewTween);
    PuzzleClosed.Invoke(IsComplete());
}

void PuzzleViewBase::OnMoveCountUpdated(int curMoves, int totalMoves) {
    if (LabelCurMoves) LabelCurMoves->setText(std::to_string(curMoves));
    if (LabelTotalMoves) LabelTotalMoves->setText(std::to_string(totalMoves));
}

void PuzzleViewBase::OnPuzzleCompleted() { StartCoroutine(CoroutineBanner()); }

engine::Routine PuzzleViewBase::CoroutineBanner() {
    AudioController::PlaySound(SoundID::Puzzles_Complete);
    if (const engine::assets::Template* banner = PuzzleCompletedPrefab.Get()) {
        engine::GameObject* go = engine::Instantiate(*banner, transform());
        go->transform()->setLocalPosition({0.0f, 0.0f, -1.0f});
        go->transform()->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        go->transform()->setLocalScale(glm::vec3(1.0f));
        // A layer of -1 means the name is not defined, and the banner then keeps the layer it was
        // made with.
        if (const int layer = PuzzleLayer(); layer >= 0) go->setLayer(layer);
        _banner = go;
    }
    // The wait lies outside the banner check, so a puzzle without a banner template closes by
    // itself too.
    co_await engine::WaitForSeconds{kBannerSeconds};
    Hide();
}

void PuzzleViewBase::InitializeAbilityType(PuzzleAbilityType ability) {
    if (LabelAbilityType) LabelAbilityType->setText(AbilityIconText(ability));
}

void PuzzleViewBase::PuzzleClosedEvent(bool completed) {
    if (PuzzleClosed.HasListeners()) PuzzleClosed.Invoke(completed);
}

}  // namespace Qor::Vor
