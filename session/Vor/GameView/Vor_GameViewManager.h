#pragma once
// Vor_GameViewManager: the HUD over the board while a game runs: the in-game menu, drawer,
// options and end-phase buttons, the label naming the phase, and the banner played on every phase
// change. HUD buttons other than the main-menu button act only while nothing else holds the
// players' attention (a message, a moving camera, the monster drawer's message or lock, a puzzle).
//
// Every static operation acts on the published HUD and does nothing without one.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tweens.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/GameView/GameViewButton.h"
#include "session/GamePhase.h"

namespace Qor::Common {
class MenuOptions;
}
class Vor_GamePhaseTransition;
class Vor_InGameMenuManager;
class Vor_ItemMenuViewManager;
class Vor_MonsterMenuViewManager;

class Vor_GameViewManager : public Qor::Common::GameViewManager {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_GameViewManager>& t);

    /// Set by the developer console; nothing in the game reads it.
    inline static bool ShowDebugInfo = false;

    /// The label shows the text of "UI_PHASE_" + the phase's name in upper case.
    static void SetPhaseLabel(GamePhase phase);
    /// Fades the HUD in (its fade replayed from the start), or activates it without a fade. The
    /// fade is used whenever there is one, whatever `tween` says.
    static void Show(bool tween);
    /// Fades the HUD out and hides both drawers, or deactivates it without a fade.
    static void Hide(bool tween);
    static void SetPhaseButtonVisibility(bool isVisible);
    /// Whether a HUD button other than the main-menu button may act now.
    static bool CanClickHUD();

    void Register() override;
    void Unregister() override;

    // Handlers, public for the scenes and tests.
    void OnMainMenuClicked(Qor::Common::GameViewButton* button);
    void OnOptionsClicked(Qor::Common::GameViewButton* button);
    void OnMonsterMenuClicked(Qor::Common::GameViewButton* button);
    void OnItemsMenuClicked(Qor::Common::GameViewButton* button);
    void OnEndPhaseClicked(Qor::Common::GameViewButton* button);
    /// The answer to the end-phase question.
    void OnEndPhaseDecision(bool confirmed);
    void OnMonsterMenuVisibilityChanged(bool isVisible);
    void OnItemsMenuVisibilityChanged(bool isVisible);
    void PhaseChanged(GamePhase newPhase);

    engine::Ref<Qor::Common::GameViewButton> _buttonMonsterMenu;
    engine::Ref<Qor::Common::GameViewButton> _buttonItemsMenu;
    engine::Ref<Qor::Common::GameViewButton> _buttonMainMenu;
    engine::Ref<Qor::Common::GameViewButton> _buttonOptions;
    engine::Ref<Qor::Common::GameViewButton> _buttonEndPhase;
    engine::Ref<Vor_ItemMenuViewManager> _itemViewManager;
    engine::Ref<Vor_MonsterMenuViewManager> _monsterViewManager;
    engine::Ref<Vor_InGameMenuManager> _inGameMenuManager;
    engine::Ref<Qor::Common::MenuOptions> _inGameOptionsManager;
    engine::Ref<Vor_GamePhaseTransition> _phaseTransitioner;
    engine::Ref<engine::ui::TweenAlpha> _tweenAlpha;
    engine::Ref<Qor::Common::LocalizedTextWidget> _labelCurrentPhase;

protected:
    void Start() override;

private:
    static Vor_GameViewManager* Live();
    /// Hooks (or unhooks) the buttons' clicks and the drawers' visibility.
    void Wire(bool add);
    static void FollowVisibility(Qor::Common::GameViewButton* button, bool isVisible);
    /// The end-phase question's key for the phase now.
    static const char* EndPhaseKey();
};
