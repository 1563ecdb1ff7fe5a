/*
 * Makes the promotion menu, its item buttons and the product pop-up known to the engine's registry
 * by name; the static flag lets only the first call through.
 */
#include "frontend/Promotion/PromotionTypes.h"

#include "engine/assets/Registry.h"
#include "frontend/Promotion/MenuOtherApps.h"
#include "frontend/Promotion/StoreItem.h"
#include "frontend/Promotion/StoreProductPopup.h"

namespace Qor::Vor {

void RegisterPromotionTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::assets::Register;
    Register<MenuOtherApps>("MenuOtherApps");
    Register<Common::StoreItem>("StoreItem");
    Register<Common::StoreProductPopup>("StoreProductPopup");
}

}  // namespace Qor::Vor
