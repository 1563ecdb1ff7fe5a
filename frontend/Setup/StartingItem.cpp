/*
 * Fills one item card in two steps: Initialize copies name key, type and picture out of the model,
 * and SetupItem pushes those copies into the widgets, so SetupItem can run again without the
 * model. A widget that is not set is skipped.
 */
#include "frontend/Setup/StartingItem.h"

#include "engine/ui/UILocalize.h"
#include "session/Models/ItemModel.h"

namespace Qor::Vor {

void StartingItem::Describe(engine::assets::TypeBuilder<StartingItem>& t) {
    t.Field("LabelTitle", &StartingItem::LabelTitle)
        .Field("LabelFrame", &StartingItem::LabelFrame)
        .Field("ItemImage", &StartingItem::ItemImage)
        .Field("MyTweenScale", &StartingItem::MyTweenScale);
}

// Renaming an ItemType member also changes the sprite name asked for here.
std::string StartingItem::FrameSpriteName(ItemType type) { return std::string(engine::assets::EnumName(type)) + "Title"; }

void StartingItem::Initialize(ItemModel* item) {
    // A null item leaves the card's earlier name, type and picture as they were.
    if (!item) return;
    _name = item->Name.KeyOrEmpty();
    _itemType = item->Type;
    _image = item->Image.Sprite();
    SetupItem();
}

void StartingItem::SetupItem() {
    if (engine::ui::UILabel* title = LabelTitle.get()) {
        title->setText(_name);
        // The card's localizer shows the name in the current language, now and after a change.
        if (auto* localize = title->GetComponent<engine::ui::UILocalize>()) localize->setKey(_name);
    }
    if (engine::ui::UISprite* image = ItemImage.get()) image->setSprite(_image);
    if (engine::ui::UISprite* frame = LabelFrame.get()) frame->setSpriteName(FrameSpriteName(_itemType));
}

void StartingItem::ShowItem() {
    if (engine::ui::UISprite* image = ItemImage.get()) image->setAlpha(1.0f);
    if (engine::ui::UITweener* tween = MyTweenScale.get()) tween->PlayForward();
}

// Gives up the card's own reference to the picture.
void StartingItem::OnDestroy() { _image.reset(); }

}  // namespace Qor::Vor
