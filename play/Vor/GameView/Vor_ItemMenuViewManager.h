#pragma once
// Vor_ItemMenuViewManager: the item drawer. It lists the placed items in play; a tap on an entry
// lets the item's own machine react ("ACTIVATE_ITEM") and selects nothing. Its first opening fades
// in from transparent; opening it hides the monster drawer.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "framework/GameView/GameViewButton.h"
#include "play/Vor/GameView/Vor_MenuViewManager.h"
#include "play/Vor/Items/Vor_NodeItem.h"

class Vor_ItemMenuViewManager : public Vor_MenuViewManager<Vor_NodeItem> {
    using Base = Vor_MenuViewManager<Vor_NodeItem>;

public:
    static void Describe(engine::assets::TypeBuilder<Vor_ItemMenuViewManager>& t) {
        Base::Describe(t);
        t.Field("ItemMainMenuView", &Vor_ItemMenuViewManager::ItemMainMenuView);
    }

    /// Fades the drawer's main view.
    engine::Ref<engine::ui::TweenAlpha> ItemMainMenuView;

    void CreateItemView(Vor_NodeItem* sourceNode);
    void RemoveItemView(Vor_NodeItem* sourceNode);
    /// Shows the button only for an option with an event, labelled with the option's text.
    static void LoadButton(Qor::Common::GameViewButton* button, const Vor_NodeItem::InteractionOption* option);

    void ImplShow() override;
    void ImplHide() override;
    void SelectMiniView(MiniView* miniView, bool tween) override;
    void UnselectSelection() override;

protected:
    void Start() override;

private:
    engine::Routine CoroutineHideMainMenu();
};
