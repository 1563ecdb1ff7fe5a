#pragma once
// StoreItem: one button of the promotion menu: another product of the game's maker, with a
// small picture for the button and a large one for the pop-up. Which address "more
// information" opens is a build setting per product (StoreProductPopup).

#include "engine/assets/Enums.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "framework/Tools/RuntimeAsset.h"

namespace Qor::Common {

class StoreProductPopup;

class StoreItem : public engine::Behaviour {
public:
    /// The promoted products; the values are kept in scene files.
    enum class ItemID {
        Invalid = 0,
        LanternRoadApp = 1,
        TidewardApp = 2,
        EmberKeepApp = 3,
        StarfallApp = 4,
        IroncrownGame = 5,
        MistmoorGame = 6,
        SilverReachGame = 7,
        DeepwoodGame = 8,
    };
    /// The one product an alternative-store build does not show.
    static constexpr ItemID kHiddenOnAlternativeStore = ItemID::StarfallApp;

    static void Describe(engine::assets::TypeBuilder<StoreItem>& t);

    engine::Ref<StoreProductPopup> MyStoreMenu;
    RuntimeAsset<engine::Texture> SmallImage;
    RuntimeAsset<engine::Texture> LargeImage;
    ItemID MyID = ItemID::Invalid;

    /// Whether this build shows the item.
    bool IsShown() const;
    /// Bound to the item's button: opens the pop-up on it.
    void Clicked();

    void Awake() override;
};

inline constexpr engine::assets::EnumEntry<StoreItem::ItemID> kStoreItemIDNames[] = {
    {"Invalid", StoreItem::ItemID::Invalid},           {"LanternRoadApp", StoreItem::ItemID::LanternRoadApp},
    {"TidewardApp", StoreItem::ItemID::TidewardApp},   {"EmberKeepApp", StoreItem::ItemID::EmberKeepApp},
    {"StarfallApp", StoreItem::ItemID::StarfallApp},   {"IroncrownGame", StoreItem::ItemID::IroncrownGame},
    {"MistmoorGame", StoreItem::ItemID::MistmoorGame}, {"SilverReachGame", StoreItem::ItemID::SilverReachGame},
    {"DeepwoodGame", StoreItem::ItemID::DeepwoodGame}};
constexpr engine::assets::EnumTable<StoreItem::ItemID> DescribeEnum(StoreItem::ItemID) {
    return {"ItemID", kStoreItemIDNames};
}

}  // namespace Qor::Common
