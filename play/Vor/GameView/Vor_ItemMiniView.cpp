/*
 * Fills an item's drawer entry with its picture and frame, and ties its dragging to the
 * surrounding scroll view.
 */
#include "play/Vor/GameView/Vor_ItemMiniView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

std::string Vor_ItemMiniView::FrameSpriteName(ItemType type) {
    switch (type) {
        case ItemType::Spell: return "SpellFrame";
        case ItemType::Unique: return "UniqueFrame";
        case ItemType::Common: break;
    }
    // Common and any value outside the enum end here.
    return "CommonFrame";
}

void Vor_ItemMiniView::LoadModel() {
    if (!_dragLinked) {
        // Set before the lookup, so the search runs once per entry even when it finds nothing.
        _dragLinked = true;
        _dragScrollView = GetComponent<engine::ui::UIDragScrollView>();
        engine::Transform* parent = transform()->parent();
        if (_dragScrollView && parent)
            _dragScrollView->scrollView = parent->gameObject()->GetComponentInParent<engine::ui::UIScrollView>();
    }
    Vor_NodeItem* item = _model.get();
    if (!item) return;
    if (_sprite) _sprite->setSprite(item->ItemImage());
    if (_spriteBorder && item->Model()) _spriteBorder->setSpriteName(FrameSpriteName(item->Model()->Type));
}
