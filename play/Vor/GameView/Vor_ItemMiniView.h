#pragma once
// Vor_ItemMiniView: one item's entry in the item drawer: its picture in the frame of its kind
// ("CommonFrame", "SpellFrame", "UniqueFrame"); dragging it scrolls the list.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UISprite.h"
#include "framework/GameView/MiniViewBase.h"
#include "play/Vor/Items/Vor_NodeItem.h"

class Vor_ItemMiniView : public Qor::Common::MiniViewBase<engine::Ref<Vor_NodeItem>> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_ItemMiniView>& t) {
        MiniViewBase<>::Describe(t);
        t.Field("_sprite", &Vor_ItemMiniView::_sprite).Field("_spriteBorder", &Vor_ItemMiniView::_spriteBorder);
    }

    engine::Ref<engine::ui::UISprite> _sprite;
    engine::Ref<engine::ui::UISprite> _spriteBorder;

    /// "Common", "Spell" or "Unique" followed by "Frame".
    static std::string FrameSpriteName(ItemType type);

protected:
    void LoadModel() override;

private:
    engine::Ref<engine::ui::UIDragScrollView> _dragScrollView;
    bool _dragLinked = false;
};
