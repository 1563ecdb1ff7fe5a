/*
 * Decides at start whether a promoted product's button appears in this build, and passes a click
 * on to the shared pop-up with itself as the product.
 */
#include "frontend/Promotion/StoreItem.h"

#include "framework/Tools/QorTools.h"
#include "frontend/Promotion/StoreProductPopup.h"

namespace Qor::Common {

void StoreItem::Describe(engine::assets::TypeBuilder<StoreItem>& t) {
    t.Field("MyStoreMenu", &StoreItem::MyStoreMenu)
        .Field("SmallImage", &StoreItem::SmallImage)
        .Field("LargeImage", &StoreItem::LargeImage)
        .Field("MyID", &StoreItem::MyID)
        .Method("Clicked", &StoreItem::Clicked);
}

// False only if both conditions hold: StarfallApp on an Amazon build is hidden, while StarfallApp
// elsewhere is shown.
bool StoreItem::IsShown() const { return !(QorTools::IsAmazon() && MyID == kHiddenOnAlternativeStore); }

void StoreItem::Awake() {
    if (!IsShown()) gameObject()->SetActive(false);
}

void StoreItem::Clicked() {
    if (StoreProductPopup* popup = MyStoreMenu.get()) popup->Show(this);
}

}  // namespace Qor::Common
