/*
 * Runs the monster drawer: its entries, the panel of the selected monster, the test and damage
 * buttons, and the discard dialogue. Taps on the panel's buttons pass through OnButton to one
 * action each, which works on the monster of the selected entry. When damage reaches toughness,
 * the discard dialogue opens and sets _isLocked; OnDiscardDecision later removes or queues the
 * monster, or takes one damage back, and settles the lock. The main view and the selected panel
 * each have their own routine handle, so both can animate at once.
 */
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIWidget.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMiniView.h"
#include "play/Vor/Localization/Vor_LocalizationPacket.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/GameController.h"
#include "session/Vor/Vor_Globals.h"

using Qor::Common::AudioController;
using Qor::Common::GameViewButton;
using Qor::Common::SoundID;

namespace {
// Opacity of a button whose input is switched off; an enabled one gets 1.0.
constexpr float kDisabledAlpha = 0.4f;
}

void Vor_MonsterMenuViewManager::Describe(engine::assets::TypeBuilder<Vor_MonsterMenuViewManager>& t) {
    Base::Describe(t);
    t.Field("MonsterDamage", &Vor_MonsterMenuViewManager::MonsterDamage)
        .Field("MonsterMainMenuView", &Vor_MonsterMenuViewManager::MonsterMainMenuView)
        .Field("SelectedMonsterView", &Vor_MonsterMenuViewManager::SelectedMonsterView)
        .Field("ActionResultView", &Vor_MonsterMenuViewManager::ActionResultView)
        .Field("DamageIncreaseButton", &Vor_MonsterMenuViewManager::DamageIncreaseButton)
        .Field("DamageDecreaseButton", &Vor_MonsterMenuViewManager::DamageDecreaseButton)
        .Field("SpriteToken", &Vor_MonsterMenuViewManager::SpriteToken)
        .Field("LabelMaxHealth", &Vor_MonsterMenuViewManager::LabelMaxHealth)
        .Field("DiscardMonsterMessageView", &Vor_MonsterMenuViewManager::DiscardMonsterMessageView)
        .Field("EvadeButton", &Vor_MonsterMenuViewManager::EvadeButton)
        .Field("HorrorButton", &Vor_MonsterMenuViewManager::HorrorButton)
        .Field("AttackButton", &Vor_MonsterMenuViewManager::AttackButton)
        .Field("DiscardButton", &Vor_MonsterMenuViewManager::DiscardButton);
}

// --- lifetime ---

void Vor_MonsterMenuViewManager::Initialize() {
    // Read before the base call so that the wiring depends on the state this call found; a
    // repeated Initialize does not wire again.
    const bool first = !_isInitialized;
    Base::Initialize();
    if (first) Wire(true);
}

void Vor_MonsterMenuViewManager::Shutdown() {
    Wire(false);
    Base::Shutdown();
}

void Vor_MonsterMenuViewManager::Wire(bool add) {
    for (GameViewButton* button : {DamageIncreaseButton.get(), DamageDecreaseButton.get(), EvadeButton.get(),
                                   HorrorButton.get(), AttackButton.get(), DiscardButton.get()}) {
        if (!button) continue;
        // Removal comes first in both modes: with add it prevents a double subscription, without
        // add it is the whole job.
        button->Clicked.Remove(this, &Vor_MonsterMenuViewManager::OnButton);
        if (add) button->Clicked.Add(this, &Vor_MonsterMenuViewManager::OnButton);
    }
}

void Vor_MonsterMenuViewManager::OnButton(GameViewButton* button) {
    // This also stops a null button, which would otherwise equal the first unassigned button
    // reference below and trigger its action.
    if (!IsButtonEnabled(button)) return;
    if (button == DamageIncreaseButton.get()) MonsterIncreaseDamage();
    else if (button == DamageDecreaseButton.get()) MonsterDecreaseDamage();
    else if (button == EvadeButton.get()) DisplayEvadeTest();
    else if (button == HorrorButton.get()) DisplayHorrorTest();
    else if (button == AttackButton.get()) DisplayAttack();
    else if (button == DiscardButton.get()) OnDiscardButtonClicked();
}

bool Vor_MonsterMenuViewManager::IsButtonEnabled(const GameViewButton* button) {
    const auto* collider = button ? button->GetComponent<engine::ui::UICollider>() : nullptr;
    // A button without a collider counts as enabled.
    return button && (!collider || collider->enabled());
}

void Vor_MonsterMenuViewManager::SetButtonEnabled(GameViewButton* button, bool enabled) {
    if (!button) return;
    // The collider carries the enabled state that IsButtonEnabled reads, so a button that lacks
    // one is given one here, even when it is being enabled.
    if (auto* collider = button->GetComponent<engine::ui::UICollider>()) collider->setEnabled(enabled);
    else engine::ui::EnsureCollider(button->gameObject())->setEnabled(enabled);
    if (auto* widget = button->GetComponent<engine::ui::UIWidget>()) widget->setAlpha(enabled ? 1.0f : kDisabledAlpha);
}

// --- showing and hiding: a new routine stops the running one (a handle is cleared by its own routine) ---

bool Vor_MonsterMenuViewManager::IsTweening(bool forward) const {
    // The direction flag keeps its last value after the tween ends, so it means something only
    // while the routine runs.
    return _coroutineShowHideMainMenuView.IsRunning() && _tweeningMainMenuForward == forward;
}

void Vor_MonsterMenuViewManager::ImplShow() {
    Base::ImplShow();
    // The drawer opens without the selected monster's panel; SelectMiniView switches it on again.
    if (SelectedMonsterView) SelectedMonsterView->gameObject()->SetActive(false);
    if (_coroutineShowHideMainMenuView.IsRunning()) StopCoroutine(_coroutineShowHideMainMenuView);
    _tweeningMainMenuForward = true;
    _coroutineShowHideMainMenuView = StartCoroutine(CoroutinePlayView(
        engine::Ref<engine::ui::UITweener>(MonsterMainMenuView.get()), true, &_coroutineShowHideMainMenuView));
    if (Qor::Common::MenuViewManager<Vor_NodeItem>::IsVisible()) Qor::Common::MenuViewManager<Vor_NodeItem>::Hide();
}

void Vor_MonsterMenuViewManager::ImplHide() {
    // Must run while the drawer is still active, because UnselectSelection slides the panel out
    // only then.
    UnselectSelection();
    AudioController::PlaySound(SoundID::UI_UISlideOut);
    QorTools::ResetPlayReverse(_tweenListDrawer.get());
    if (_coroutineShowHideMainMenuView.IsRunning()) StopCoroutine(_coroutineShowHideMainMenuView);
    _tweeningMainMenuForward = false;
    _coroutineShowHideMainMenuView = StartCoroutine(CoroutineHideMainMenu());
}

engine::Routine Vor_MonsterMenuViewManager::CoroutinePlayView(engine::Ref<engine::ui::UITweener> tween, bool forward,
                                                              engine::RoutineHandle* handle) {
    // Playing backwards, for the main view or for the selected panel, first hides the drawer's
    // message view at once, without a fade.
    if (!forward && MessageView) MessageView->Hide(false, true);
    co_await QorTools::CoroutinePlay(tween, forward);
    *handle = {};
}

engine::Routine Vor_MonsterMenuViewManager::CoroutineHideMainMenu() {
    // The inner routine clears the handle when the tween ends, so IsTweening already gives false
    // when the visibility signal is raised.
    co_await CoroutinePlayView(engine::Ref<engine::ui::UITweener>(MonsterMainMenuView.get()), false,
                               &_coroutineShowHideMainMenuView);
    // Raised before the object goes: switching it off ends this routine.
    SignalVisibilityChanged(false);
    if (MonsterMainMenuView) MonsterMainMenuView->gameObject()->SetActive(false);
    else gameObject()->SetActive(false);
}

// --- selection ---

Vor_NodeMonster* Vor_MonsterMenuViewManager::SelectedMonster() const {
    const auto* view = dynamic_cast<const TypedMiniView*>(_selectedMiniView.get());
    // Null in two cases: nothing is selected, or the selected entry's node is gone.
    return view ? view->Model().get() : nullptr;
}

void Vor_MonsterMenuViewManager::SelectMiniView(MiniView* miniView, bool tween) {
    // Done before any branch, so an old action result disappears even when the tap ends up
    // selecting nothing.
    if (ActionResultView) ActionResultView->gameObject()->SetActive(false);
    auto* entry = dynamic_cast<TypedMiniView*>(miniView);
    Vor_NodeMonster* monster = entry ? entry->Model().get() : nullptr;
    if (!monster) {
        UnselectSelection();
        return;
    }
    if (Vor_Globals::IsHorrorStep()) {
        // The horror step: a tap runs the monster's horror test and selects nothing.
        if (!Vor_Globals::IsShowingMessage()) {
            Vor_MonsterManager::SetMostRecentMonster(monster);
            monster->HorrorTest();
        }
        // Returns before SetSelected, so an earlier selection and its panel stay as they were.
        return;
    }
    if (engine::ui::TweenPosition* panel = SelectedMonsterView.get()) {
        panel->gameObject()->SetActive(true);
        // The slide needs an active drawer to run its routine; in an inactive one the panel is put
        // straight at its end position.
        if (tween && gameObject()->activeInHierarchy()) {
            if (_coroutineShowHideSelectedView.IsRunning()) StopCoroutine(_coroutineShowHideSelectedView);
            _tweeningSelectedViewForward = true;
            _coroutineShowHideSelectedView = StartCoroutine(
                CoroutinePlayView(engine::Ref<engine::ui::UITweener>(panel), true, &_coroutineShowHideSelectedView));
        } else {
            panel->setTweenFactor(1.0f);  // at its end at once
        }
    }
    SetSelected(miniView);
    // The discard dialogue filters its text by the most recent monster, so this has to follow the
    // selection.
    Vor_MonsterManager::SetMostRecentMonster(monster);

    if (engine::ui::UISprite* picture = _largeItemView.get()) picture->setSprite(monster->Image());
    ShowDamage(*monster);
    if (LabelMaxHealth) LabelMaxHealth->setText(std::to_string(monster->Toughness));
    if (Qor::Common::LocalizedTextWidget* name = _itemName.get()) {
        const auto packet = monster->MonsterName();
        if (packet) name->UpdateLocalization(packet.get());
    }
    if (engine::ui::UISprite* token = SpriteToken.get()) {
        const std::string sprite = Vor_NodeMonster::GetSpriteForToken(monster->CopyID());
        token->setSpriteName(sprite);
        // The token's parent object is switched along with it, so a monster without a token sprite
        // shows no empty holder.
        if (engine::Transform* parent = token->transform()->parent()) parent->gameObject()->SetActive(!sprite.empty());
    }
}

void Vor_MonsterMenuViewManager::UnselectSelection() {
    // An inactive drawer skips the slide, but the selection below is cleared either way.
    if (gameObject()->activeInHierarchy() && SelectedMonsterView) {
        if (_coroutineShowHideSelectedView.IsRunning()) StopCoroutine(_coroutineShowHideSelectedView);
        _tweeningSelectedViewForward = false;
        _coroutineShowHideSelectedView = StartCoroutine(CoroutinePlayView(
            engine::Ref<engine::ui::UITweener>(SelectedMonsterView.get()), false, &_coroutineShowHideSelectedView));
    }
    SetSelected(nullptr);
}

void Vor_MonsterMenuViewManager::ShowDamage(const Vor_NodeMonster& monster) {
    if (MonsterDamage) MonsterDamage->setText(std::to_string(monster.DamageCount()));
    // At zero damage the decrease button is switched off, so a tap cannot ask for less than none.
    SetButtonEnabled(DamageDecreaseButton.get(), monster.DamageCount() != 0);
}

// --- the panel's buttons ---

bool Vor_MonsterMenuViewManager::CanRunTest() const {
    // The three test methods dereference SelectedMonster() without a check of their own and rely
    // on this test for it.
    return !IsMessageViewVisible() && !_isLocked && SelectedMonster();
}

void Vor_MonsterMenuViewManager::DisplayEvadeTest() {
    if (!CanRunTest()) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    SelectedMonster()->EvadeTest();
}

void Vor_MonsterMenuViewManager::DisplayHorrorTest() {
    if (!CanRunTest()) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    SelectedMonster()->HorrorTest();
}

void Vor_MonsterMenuViewManager::DisplayAttack() {
    if (!CanRunTest()) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    SelectedMonster()->AttackTest();
}

void Vor_MonsterMenuViewManager::MonsterDamageChange(int value) {
    Vor_NodeMonster* monster = SelectedMonster();
    if (!monster) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    // A value of 0 changes no damage but still refreshes the panel and repeats the toughness
    // check.
    if (value != 0) monster->ChangeDamageBy(value);
    ShowDamage(*monster);
    // Runs after ShowDamage, since the dialogue switches both damage buttons off and ShowDamage
    // could switch the decrease button on again. With toughness 5, going from 4 to 5 opens the
    // dialogue.
    if (monster->DamageCount() >= monster->Toughness) OpenDiscardDialogue();
}

void Vor_MonsterMenuViewManager::OnDiscardButtonClicked() {
    if (!_isLocked) OpenDiscardDialogue();
}

void Vor_MonsterMenuViewManager::OpenDiscardDialogue() {
    // Or-ed: a dialogue reopened by a cancel keeps what the first one interrupted.
    _interruptedByDiscard = _interruptedByDiscard || IsMessageViewVisible();
    if (IsMessageViewVisible()) ImplSetMessageViewVisibility(false);
    // Kept apart from the selection, so the decision applies to the monster the dialogue was
    // opened for.
    if (Vor_NodeMonster* selected = SelectedMonster()) _monsterToDiscard = engine::Ref<Vor_NodeMonster>(selected);
    Vor_LocalizationPacket message(kDiscardKey, LocalizationFilterType::MostRecentMonster);
    message.ResolveLocalization();
    if (Vor_MenuMessageView* dialogue = DiscardMonsterMessageView.get()) {
        // The callback holds a handle instead of a bare pointer, so an answer that comes after the
        // drawer is gone does nothing.
        dialogue->ShowConfirmCancelMessage(message, ConfirmCancelLocalization("UI_CONFIRM", "UI_CANCEL"), GetStyle(),
                                           GetPlacement(), [self = engine::Ref<Vor_MonsterMenuViewManager>(this)](bool confirm) {
                                               if (Vor_MonsterMenuViewManager* drawer = self.get()) drawer->OnDiscardDecision(confirm);
                                           });
    }
    // The lock blocks entry taps, the tests and the discard button. The damage buttons do not look
    // at it, which is why they are disabled separately.
    _isLocked = true;
    SetButtonEnabled(DamageIncreaseButton.get(), false);
    SetButtonEnabled(DamageDecreaseButton.get(), false);
}

void Vor_MonsterMenuViewManager::OnDiscardDecision(bool confirm) {
    // Hidden at once and not faded, because the check after MonsterDamageChange takes a visible
    // dialogue to mean that a new one was opened.
    if (DiscardMonsterMessageView) DiscardMonsterMessageView->Hide(false, true);
    bool removedNow = false;
    Vor_NodeMonster* toDiscard = _monsterToDiscard.get();
    if (confirm && toDiscard) {
        if (GameController::CurrentPhase() == GamePhase::Mythos) {
            // removedNow stays false here because the monster is still in play, so an interrupted
            // message can come back below.
            Vor_MonsterManager::QueuePendingDeath(toDiscard);  // the monster turn removes it
        } else {
            Manager<Vor_NodeMonster>::RemoveItem(toDiscard);
            removedNow = true;
        }
        _monsterToDiscard.reset();
    } else {
        MonsterDamageChange(-1);
        // Still at its toughness or more: the lowered damage opened a new dialogue, which holds the lock.
        if (DiscardMonsterMessageView && DiscardMonsterMessageView->IsVisible()) return;
    }
    // The lock outlives the dialogue only when it interrupted a message and the monster was not
    // removed just now. That message is then shown again and still needs its answer.
    _isLocked = !removedNow && _interruptedByDiscard;
    if (_isLocked) ImplSetMessageViewVisibility(true);
    if (!_isLocked) {
        // With no monsters left the whole drawer closes. Otherwise a confirmed discard closes the
        // monster's panel, while a cancel leaves it selected.
        if (Manager<Vor_NodeMonster>::Count() == 0) Hide();
        else if (confirm) UnselectSelection();
    }
    // Cleared only after the lock has been worked out from it, so that the next dialogue starts
    // fresh.
    _interruptedByDiscard = false;
    SetButtonEnabled(DamageIncreaseButton.get(), true);
    SetButtonEnabled(DamageDecreaseButton.get(), true);
}

bool Vor_MonsterMenuViewManager::IsShowingMessage() const {
    if (Base::IsShowingMessage()) return true;
    const Vor_MenuMessageView* dialogue = DiscardMonsterMessageView.get();
    // A dialogue that is still fading counts as showing, just as the base class treats its message
    // view.
    return dialogue && (dialogue->IsVisible() || dialogue->IsTweening());
}

// --- entries ---

void Vor_MonsterMenuViewManager::CreateMonsterView(Vor_NodeMonster* monster) {
    if (!monster) return;
    if (auto* view = CreateNewView<Vor_MonsterMiniView>()) view->SetModel(engine::Ref<Vor_NodeMonster>(monster));
}

void Vor_MonsterMenuViewManager::RemoveMonsterView(Vor_NodeMonster* monster) {
    if (!monster) return;
    if (MiniView* view = FindEntry(monster)) {
        // Drops the selection before the entry is removed, so it does not refer to a removed view.
        // The panel does not slide here; that is left to UnselectSelection.
        if (view == _selectedMiniView.get()) SetSelected(nullptr);
        RemoveView(view);
    } else {
        engine::Log::Warning(DebugBehaviour::Formatted("Unable to find view with source {0}", monster->gameObject()->name()));
    }
}
