/*
 * Plays the phase banner and fills it with portraits, as separate coroutines. Start launches the
 * portrait one, which waits for the session data; each Begin method plays a sound and launches
 * CoroutineTransition with its own fade and slides. The textures loaded are kept in
 * _investigatorTextures until OnDestroy releases them.
 */
#include "session/Vor/GameView/Vor_GamePhaseTransition.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"
#include "session/GameController.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Vor/GameData.h"
#include "session/Vor/GameView/Vor_TintManager.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"

using engine::ui::TweenAlpha;
using engine::ui::TweenPosition;

void Vor_GamePhaseTransition::Describe(engine::assets::TypeBuilder<Vor_GamePhaseTransition>& t) {
    t.Field("InvestigatorPrefab", &Vor_GamePhaseTransition::InvestigatorPrefab)
        .Field("InvestigatorTable", &Vor_GamePhaseTransition::InvestigatorTable)
        .Field("TweenInvestigator", &Vor_GamePhaseTransition::TweenInvestigator)
        .Field("TweenMythos", &Vor_GamePhaseTransition::TweenMythos)
        .Field("InvestigatorAnimations", &Vor_GamePhaseTransition::InvestigatorAnimations)
        .Field("MythosAnimations", &Vor_GamePhaseTransition::MythosAnimations);
}

void Vor_GamePhaseTransition::BeginInvestigatorPhase() {
    Qor::Common::AudioController::PlaySound(Qor::Common::SoundID::Phase_TransitionGeneric);
    StartCoroutine(CoroutineTransition(TweenInvestigator, InvestigatorAnimations));
}

void Vor_GamePhaseTransition::BeginMythosPhase() {
    Qor::Common::AudioController::PlaySound(Qor::Common::SoundID::Phase_TransitionGeneric);
    StartCoroutine(CoroutineTransition(TweenMythos, MythosAnimations));
}

// Fade and slides are taken by value because the coroutine runs on after the caller has returned;
// references into the component could dangle across the waits.
engine::Routine Vor_GamePhaseTransition::CoroutineTransition(engine::Ref<TweenAlpha> fade,
                                                             std::vector<engine::Ref<TweenPosition>> slides) {
    // Without a fade nothing runs: no slides, no hold and no tint change.
    if (!fade) co_return;
    fade->gameObject()->SetActive(true);
    fade->setValue(1.0f);
    // The slides are started but not awaited; only the fade's play sets the pace here.
    for (auto& slide : slides) QorTools::ResetPlayForward(slide.get());
    co_await QorTools::CoroutinePlay(engine::Ref<engine::ui::UITweener>(fade.get()), true);
    co_await engine::WaitForSeconds{kHoldSeconds};
    // The object can be destroyed during the waits above, so the reference is tested again before
    // use.
    if (!fade) co_return;
    // The HUD turns to the colour of the phase current now, as the banner starts to go.
    Vor_TintManager::SetTint(GameController::CurrentPhase() != GamePhase::Mythos);
    fade->setTweenFactor(1.0f);
    co_await QorTools::CoroutinePlay(engine::Ref<engine::ui::UITweener>(fade.get()), false);
    if (fade) fade->gameObject()->SetActive(false);
}

void Vor_GamePhaseTransition::Start() { StartCoroutine(CoroutineLoadPortraits()); }

engine::Routine Vor_GamePhaseTransition::CoroutineLoadPortraits() {
    while (!GameData::IsInitialized()) co_await engine::NextFrame{};
    // Both pointers are read after the last wait; the rest runs in one go, so raw pointers are not
    // held across frames.
    const engine::GameObject* prefab = InvestigatorPrefab.get();
    Qor::Common::UISimpleTable* table = InvestigatorTable.get();
    if (!prefab || !table) co_return;
    for (InvestigatorModel* investigator : Vor_InvestigatorManager::Investigators) {
        if (!investigator) continue;
        engine::GameObject* child = engine::Instantiate(prefab, table->transform());
        if (!child) co_return;
        child->SetActive(true);
        auto* widget = child->GetComponentInChildren<engine::ui::UITexture>(true);
        if (!widget) co_return;
        engine::assets::Asset<engine::Texture> portrait = investigator->LoadImage();
        if (portrait) {
            // The widget holds the asset handle with the texture, so the portrait lives as long as either.
            auto held = std::make_shared<engine::assets::Asset<engine::Texture>>(portrait);
            widget->setMainTexture(engine::TexturePtr(held, held->get()));
        }
        // Pushed even when the load gave nothing, so there is one entry per investigator handled.
        // The widget's copy of the handle was made above, before this move.
        _investigatorTextures.push_back(std::move(portrait));
    }
    table->Reposition();
}

void Vor_GamePhaseTransition::OnDestroy() {
    for (auto& portrait : _investigatorTextures) portrait.Release();
    _investigatorTextures.clear();
}
