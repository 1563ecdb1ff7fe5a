#pragma once
// StoreProductPopup: the pop-up of one promoted product: its large picture and a "more
// information" button that opens the product's page. The pages are build settings (one address
// per product, none by default); a product without one opens nothing.

#include <map>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UISprite.h"
#include "framework/Tools/RuntimeAsset.h"
#include "frontend/Promotion/StoreItem.h"

namespace Qor::Common {

class StoreProductPopup : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<StoreProductPopup>& t);

    /// The page each product opens, by its ItemID member name ("LanternRoadApp"); names the
    /// table does not hold have no page. Replaces the earlier table.
    static void SetStoreAddresses(std::map<std::string, std::string> addressesByItemName);
    /// The page of `id`; empty when none is set.
    static std::string StoreAddress(StoreItem::ItemID id);

    engine::Ref<engine::ui::UITweener> TweenStoreAlpha;
    engine::Ref<engine::ui::UITweener> TweenStoreScale;
    engine::Ref<engine::ui::UITexture> MarketingImage;
    StoreItem::ItemID ShownItem = StoreItem::ItemID::Invalid;
    bool isTweening = false;

    /// Called by StoreItem::Clicked.
    void Show(StoreItem* item);
    /// Bound to the close control; ignored while the pop-up is tweening closed.
    void Hide();
    /// Bound to "more information".
    void OnMoreInfoClicked();

private:
    engine::Routine CoroutineShow();
    engine::Routine CoroutineHide();

    RuntimeAsset<engine::Texture> _marketingImageResource;
    inline static std::map<std::string, std::string> s_storeAddresses;
};

}  // namespace Qor::Common
