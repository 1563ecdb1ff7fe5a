/*
 * Runs the item drawer: entries are added and removed per item node, and a tap is passed on to the
 * item through Interact. SelectMiniView never stores a selection, so the tap's whole effect lies
 * with the item. Hiding replaces the base version with a routine that fades the main view out,
 * signals the change and then switches the view off.
 */
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"

#include "engine/core/Log.h"
#include "engine/ui/UIPanel.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/DebugBehaviour.h"
#include "play/Vor/GameView/Vor_ItemMiniView.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

void Vor_ItemMenuViewManager::Start() {
    // The first opening: from transparent, so it fades in like every later one.
    if (engine::ui::UIPanel* panel = GetComponent<engine::ui::UIPanel>()) panel->setAlpha(0.0f);
    gameObject()->SetActive(false);
    ImplShow();
}

void Vor_ItemMenuViewManager::ImplShow() {
    Base::ImplShow();
    if (ItemMainMenuView) ItemMainMenuView->PlayForward();
    // The monster drawer's ImplShow does the same in reverse, so opening either drawer closes the
    // other; the check skips one that is already hidden.
    if (Qor::Common::MenuViewManager<Vor_NodeMonster>::IsVisible()) Qor::Common::MenuViewManager<Vor_NodeMonster>::Hide();
}

void Vor_ItemMenuViewManager::ImplHide() {
    UnselectSelection();
    AudioController::PlaySound(SoundID::UI_UISlideOut);
    QorTools::ResetPlayReverse(_tweenListDrawer.get());
    StartCoroutine(CoroutineHideMainMenu());
}

engine::Routine Vor_ItemMenuViewManager::CoroutineHideMainMenu() {
    co_await QorTools::CoroutinePlay(engine::Ref<engine::ui::UITweener>(ItemMainMenuView.get()), false);
    // Raised before the object goes: switching it off ends this routine.
    SignalVisibilityChanged(false);
    // Without a main view the whole drawer object is switched off instead.
    if (ItemMainMenuView) ItemMainMenuView->gameObject()->SetActive(false);
    else gameObject()->SetActive(false);
}

void Vor_ItemMenuViewManager::SelectMiniView(MiniView* miniView, bool /*tween*/) {
    auto* entry = dynamic_cast<TypedMiniView*>(miniView);
    // Null also lands here, since the cast of null gives null; that is how Select(nullptr) clears
    // the selection.
    if (!entry) {
        UnselectSelection();
        return;
    }
    AudioController::PlaySound(SoundID::UI_Button2);
    // The entry holds a handle, which reads null once its node is gone; the tap then does nothing
    // more.
    if (Vor_NodeItem* item = entry->Model().get()) item->Interact();
}

void Vor_ItemMenuViewManager::UnselectSelection() {
    SetSelected(nullptr);
    AudioController::PlaySound(SoundID::UI_Button2);
}

void Vor_ItemMenuViewManager::CreateItemView(Vor_NodeItem* sourceNode) {
    if (!sourceNode) return;
    if (auto* view = CreateNewView<Vor_ItemMiniView>()) view->SetModel(engine::Ref<Vor_NodeItem>(sourceNode));
}

void Vor_ItemMenuViewManager::RemoveItemView(Vor_NodeItem* sourceNode) {
    if (!sourceNode) return;
    if (MiniView* view = FindEntry(sourceNode)) RemoveView(view);
    else engine::Log::Warning(DebugBehaviour::Formatted("Unable to find view with source {0}", sourceNode->gameObject()->name()));
}

void Vor_ItemMenuViewManager::LoadButton(Qor::Common::GameViewButton* button, const Vor_NodeItem::InteractionOption* option) {
    // With either pointer null the button keeps its present state and label.
    if (!button || !option) return;
    button->gameObject()->SetActive(!option->EventName.empty());
    button->SetLocalization(option->Localization.get());
}
