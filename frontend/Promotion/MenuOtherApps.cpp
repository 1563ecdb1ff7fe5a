/*
 * Ties the lifetime of the promotion menu's small pictures to the time it is open. Show activates
 * the menu and starts a coroutine that loads the pictures and hands them to the items' texture
 * widgets. Hide takes them off the widgets and unloads them.
 */
#include "frontend/Promotion/MenuOtherApps.h"

#include <vector>

#include "engine/ui/UISprite.h"
#include "framework/Common/Audio/AudioController.h"
#include "frontend/Promotion/StoreItem.h"

namespace Qor::Vor {

using Common::AudioController;
using Common::SoundID;
using Common::StoreItem;

void MenuOtherApps::Describe(engine::assets::TypeBuilder<MenuOtherApps>& t) {
    t.Method("Show", &MenuOtherApps::Show).Method("Hide", &MenuOtherApps::Hide);
}

void MenuOtherApps::Show() {
    gameObject()->SetActive(true);
    AudioController::PlaySound(SoundID::UI_Button1);
    StartCoroutine(CoroutineLoadImages());
}

engine::Routine MenuOtherApps::CoroutineLoadImages() {
    std::vector<engine::Ref<StoreItem>> items;
    for (StoreItem* item : gameObject()->GetComponentsInChildren<StoreItem>(true)) items.emplace_back(item);
    // Every load starts now; waiting on them in order ends with the last one.
    std::vector<engine::Routine> loads;
    loads.reserve(items.size());
    for (auto& item : items) loads.push_back(item->SmallImage.LoadAsync());
    // Loads of one, three and two seconds take about three seconds together, not six.
    for (auto& load : loads) co_await std::move(load);
    for (auto& item : items) {
        // The coroutine may have been suspended for several frames, so an item can be gone by now.
        if (!item) continue;
        if (auto* widget = item->GetComponent<engine::ui::UITexture>()) widget->setMainTexture(item->SmallImage.Shared());
    }
}

void MenuOtherApps::Hide() {
    gameObject()->SetActive(false);
    AudioController::PlaySound(SoundID::UI_Button1);
    for (StoreItem* item : gameObject()->GetComponentsInChildren<StoreItem>(true)) {
        // The widget lets go of the picture before it is unloaded, so it is not left drawing a
        // released texture.
        if (auto* widget = item->GetComponent<engine::ui::UITexture>()) widget->setMainTexture(nullptr);
        item->SmallImage.Unload();
    }
}

}  // namespace Qor::Vor
