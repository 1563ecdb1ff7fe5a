#pragma once
// StartingItem: one dealt card of the starting-items page: the item's name key on its title (the
// card's localizer turns it into the name), its picture, and the title frame of its type
// ("CommonTitle", "SpellTitle", "UniqueTitle"). The picture starts transparent; ShowItem pops it in.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "session/Models/ContentEnums.h"

class ItemModel;

namespace Qor::Vor {

class StartingItem : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<StartingItem>& t);

    engine::Ref<engine::ui::UILabel> LabelTitle;
    engine::Ref<engine::ui::UISprite> LabelFrame;
    engine::Ref<engine::ui::UISprite> ItemImage;
    engine::Ref<engine::ui::UITweener> MyTweenScale;

    /// Keeps the item's name key, type and picture (loaded on first use), then SetupItem.
    void Initialize(ItemModel* item);
    void SetupItem();
    /// The picture opaque and the pop-in tween played.
    void ShowItem();

    /// The frame sprite of a type: its member name followed by "Title".
    static std::string FrameSpriteName(ItemType type);
    const std::string& itemName() const { return _name; }
    ItemType itemType() const { return _itemType; }

    void OnDestroy() override;

private:
    std::string _name;
    engine::SpritePtr _image;
    ItemType _itemType = ItemType::Common;
};

}  // namespace Qor::Vor
