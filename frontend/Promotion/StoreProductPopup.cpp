/*
 * Shows one promoted product at a time and opens its page on request. Show notes the product's ID
 * and large picture, and a coroutine loads the picture before the pop-up tweens in. Hide plays the
 * tweens backwards, then releases the picture and deactivates the object. The page addresses sit
 * in one static table shared by all pop-ups, so they can be set before any exists.
 */
#include "frontend/Promotion/StoreProductPopup.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"

namespace Qor::Common {

void StoreProductPopup::Describe(engine::assets::TypeBuilder<StoreProductPopup>& t) {
    t.Field("TweenStoreAlpha", &StoreProductPopup::TweenStoreAlpha)
        .Field("TweenStoreScale", &StoreProductPopup::TweenStoreScale)
        .Field("MarketingImage", &StoreProductPopup::MarketingImage)
        .Method("Hide", &StoreProductPopup::Hide)
        .Method("OnMoreInfoClicked", &StoreProductPopup::OnMoreInfoClicked);
}

void StoreProductPopup::SetStoreAddresses(std::map<std::string, std::string> addressesByItemName) {
    s_storeAddresses = std::move(addressesByItemName);
}

std::string StoreProductPopup::StoreAddress(StoreItem::ItemID id) {
    // The enum value is turned into its member name, which is the table's key: ItemID 1 looks up
    // "LanternRoadApp".
    const auto it = s_storeAddresses.find(engine::assets::EnumName(id));
    return it == s_storeAddresses.end() ? std::string() : it->second;
}

void StoreProductPopup::Show(StoreItem* item) {
    if (!item) return;
    ShownItem = item->MyID;
    _marketingImageResource = item->LargeImage;
    gameObject()->SetActive(true);
    StartCoroutine(CoroutineShow());
}

engine::Routine StoreProductPopup::CoroutineShow() {
    // The tweens wait for the load, so the picture is in place when the pop-up appears. An item
    // without a picture path goes straight to the sounds and tweens.
    if (_marketingImageResource.HasPath()) {
        co_await _marketingImageResource.LoadAsync();
        if (engine::ui::UITexture* image = MarketingImage.get()) image->setMainTexture(_marketingImageResource.Shared());
    }
    AudioController::PlaySound(SoundID::UI_Button1);
    AudioController::PlaySound(SoundID::UI_PaperSlideIn);
    if (engine::ui::UITweener* t = TweenStoreScale.get()) t->PlayForward();
    if (engine::ui::UITweener* t = TweenStoreAlpha.get()) t->PlayForward();
}

void StoreProductPopup::Hide() {
    if (isTweening) return;
    // Set here and not in the coroutine, so a second click cannot start another closing.
    isTweening = true;
    StartCoroutine(CoroutineHide());
}

engine::Routine StoreProductPopup::CoroutineHide() {
    AudioController::PlaySound(SoundID::UI_Button1);
    AudioController::PlaySound(SoundID::UI_PaperSlideOut);
    if (engine::ui::UITweener* t = TweenStoreScale.get()) t->PlayReverse();
    // Both tweens run together but only the alpha one is awaited; a longer scale tween would be
    // cut off when the object is deactivated.
    co_await QorTools::CoroutinePlay(TweenStoreAlpha, false);
    if (engine::ui::UITexture* image = MarketingImage.get()) image->setMainTexture(nullptr);
    _marketingImageResource.Unload();
    // Left set, it would make Hide ignore every later click.
    isTweening = false;
    gameObject()->SetActive(false);
}

void StoreProductPopup::OnMoreInfoClicked() {
    const std::string url = StoreAddress(ShownItem);
    // Covers a product missing from the table as well as one entered with an empty address.
    if (url.empty()) {
        engine::Log::Warning("No URL Available for " + engine::assets::EnumName(ShownItem));
        return;
    }
    if (!engine::Application::OpenURL(url)) engine::Log::Warning("The page of " + engine::assets::EnumName(ShownItem) + " could not be opened: '" + url + "'");
}

}  // namespace Qor::Common
