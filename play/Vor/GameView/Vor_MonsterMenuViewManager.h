#pragma once
// Vor_MonsterMenuViewManager: the monster drawer. It lists the monsters in play; selecting one
// slides in the selected-monster panel (picture, name, copy token, damage and health) with the
// damage buttons, the three monster tests and the discard button. A monster whose damage reaches
// its toughness opens the discard dialogue, which locks the drawer until it is answered; a discard
// in the Mythos phase waits for the monster turn. Opening it hides the item drawer.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/GameView/GameViewButton.h"
#include "play/Vor/GameView/Vor_MenuViewManager.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"

class Vor_MonsterMenuViewManager : public Vor_MenuViewManager<Vor_NodeMonster> {
    using Base = Vor_MenuViewManager<Vor_NodeMonster>;

public:
    static void Describe(engine::assets::TypeBuilder<Vor_MonsterMenuViewManager>& t);

    static constexpr const char* kDiscardKey = "MONSTER_COMMON_DISCARD";

    engine::Ref<engine::ui::UILabel> MonsterDamage;
    engine::Ref<engine::ui::TweenAlpha> MonsterMainMenuView;
    engine::Ref<engine::ui::TweenPosition> SelectedMonsterView;
    engine::Ref<engine::ui::TweenAlpha> ActionResultView;
    engine::Ref<Qor::Common::GameViewButton> DamageIncreaseButton;
    engine::Ref<Qor::Common::GameViewButton> DamageDecreaseButton;
    engine::Ref<engine::ui::UISprite> SpriteToken;
    engine::Ref<engine::ui::UILabel> LabelMaxHealth;
    engine::Ref<Vor_MenuMessageView> DiscardMonsterMessageView;
    // The panel's other buttons, whose clicks reach the operations below.
    engine::Ref<Qor::Common::GameViewButton> EvadeButton;
    engine::Ref<Qor::Common::GameViewButton> HorrorButton;
    engine::Ref<Qor::Common::GameViewButton> AttackButton;
    engine::Ref<Qor::Common::GameViewButton> DiscardButton;

    // --- bound to the panel's buttons ---
    void DisplayEvadeTest();
    void DisplayHorrorTest();
    void DisplayAttack();
    void MonsterIncreaseDamage() { MonsterDamageChange(1); }
    void MonsterDecreaseDamage() { MonsterDamageChange(-1); }
    void OnDiscardButtonClicked();

    // --- called by the monster registry ---
    void CreateMonsterView(Vor_NodeMonster* monster);
    void RemoveMonsterView(Vor_NodeMonster* monster);

    bool IsTweening(bool forward) const override;
    void ImplShow() override;
    void ImplHide() override;
    void SelectMiniView(MiniView* miniView, bool tween) override;
    void UnselectSelection() override;
    bool IsShowingMessage() const override;

    /// The monster of the selected entry; null for none.
    Vor_NodeMonster* SelectedMonster() const;
    /// Whether the panel's button takes taps.
    static bool IsButtonEnabled(const Qor::Common::GameViewButton* button);

protected:
    void Initialize() override;
    void Shutdown() override;

private:
    void Wire(bool add);
    void OnButton(Qor::Common::GameViewButton* button);
    void MonsterDamageChange(int value);
    void OpenDiscardDialogue();
    void OnDiscardDecision(bool confirm);
    void ShowDamage(const Vor_NodeMonster& monster);
    bool CanRunTest() const;
    static void SetButtonEnabled(Qor::Common::GameViewButton* button, bool enabled);

    /// Plays the main view's or the panel's tween and waits, then clears `handle`; played
    /// backward, the message view hides first.
    engine::Routine CoroutinePlayView(engine::Ref<engine::ui::UITweener> tween, bool forward, engine::RoutineHandle* handle);
    /// Backward, then the drawer goes.
    engine::Routine CoroutineHideMainMenu();

    bool _interruptedByDiscard = false;
    engine::Ref<Vor_NodeMonster> _monsterToDiscard;
    engine::RoutineHandle _coroutineShowHideMainMenuView;
    bool _tweeningMainMenuForward = false;
    engine::RoutineHandle _coroutineShowHideSelectedView;
    bool _tweeningSelectedViewForward = false;
};

/// The selected-monster panel's marker; it carries nothing.
class Vor_MonsterSelectedView : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MonsterSelectedView>&) {}
};
