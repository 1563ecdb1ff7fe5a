/*
 * Runs the detail pop-up for one product: it shows the picture, texts and content lists, lets the
 * player switch ownership, and opens the store page. Show takes the tapped tile, remembers both
 * the tile and its model, fills the widgets and plays the opening tween. ToggleProduct changes the
 * user's collection, passes the change to the online account when possible, and refreshes both the
 * tile and the pop-up. Hide plays the tween backward and only then clears the remembered product,
 * so the contents stay visible during the closing animation.
 */
#include "frontend/Collection/CollectionProductMenu.h"

#include <string>

#include "cloudsave/CloudSave/CloudSaveController.h"
#include "cloudsave/CloudSave/VorVelmConnectOnlineFeatures.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"
#include "frontend/Collection/CollectionProduct.h"
#include "session/Models/ProductModel.h"
#include "session/Models/UserCollectionManager.h"

namespace Qor::Common {

namespace {

/// Fills labels in order from `texts`; stops at the first missing label or when either runs out.
template <class Range, class TextOf>
void FillLabels(const std::vector<engine::Ref<engine::ui::UILabel>>& labels, const Range& items, TextOf textOf,
                bool activate) {
    // With three labels and five items, the first three items are shown and the other two are
    // dropped. With five labels and three items, the last two labels are not touched, so the
    // caller has to reset them beforehand.
    std::size_t i = 0;
    for (const auto& item : items) {
        if (i >= labels.size()) return;
        engine::ui::UILabel* label = labels[i++].get();
        if (!label) return;
        if (activate) label->gameObject()->SetActive(true);
        label->setText(textOf(item));
    }
}

}  // namespace

void CollectionProductMenu::Describe(engine::assets::TypeBuilder<CollectionProductMenu>& t) {
    t.Field("ProductImage", &CollectionProductMenu::ProductImage)
        .Field("ProductTitle", &CollectionProductMenu::ProductTitle)
        .Field("ColorStroke", &CollectionProductMenu::ColorStroke)
        .Field("ButtonLabel", &CollectionProductMenu::ButtonLabel)
        .Field("VariantsLabel", &CollectionProductMenu::VariantsLabel)
        .Field("ScenarioTable", &CollectionProductMenu::ScenarioTable)
        .Field("ScenarioLabels", &CollectionProductMenu::ScenarioLabels)
        .Field("InvestigatorsLabels", &CollectionProductMenu::InvestigatorsLabels)
        .Field("MonstersLabels", &CollectionProductMenu::MonstersLabels)
        .Field("MapTilesLabel", &CollectionProductMenu::MapTilesLabel)
        .Field("StoreButton", &CollectionProductMenu::StoreButton)
        .Field("TweenVisible", &CollectionProductMenu::TweenVisible)
        .Field("EnabledColor", &CollectionProductMenu::EnabledColor)
        .Field("DisabledColor", &CollectionProductMenu::DisabledColor)
        .Method("Hide", &CollectionProductMenu::Hide)
        .Method("ToggleProduct", &CollectionProductMenu::ToggleProduct)
        .Method("OnWebstoreClicked", &CollectionProductMenu::OnWebstoreClicked);
}

// False while no product is shown, so the visuals can be updated without a model.
bool CollectionProductMenu::HasProduct() const { return _curModel && _curModel->Owned(); }

void CollectionProductMenu::Show(CollectionProduct* product) {
    // A tile that has not been set up yet has no model, and its tap is ignored before any sound or
    // state change.
    if (!product || !product->Model()) return;
    AudioController::PlaySound(SoundID::UI_PaperSlideIn);
    // Activated before the tween is started, because closing leaves this object inactive.
    gameObject()->SetActive(true);
    // The tile is kept beside the model so that a later toggle can update the tile's owned look
    // behind the pop-up.
    _curProduct = product;
    _curModel = product->Model();
    _canToggle = _curModel->CanToggle;
    CollectionProduct::ShowProductImage(*_curModel, _imageProduct, ProductImage.get());
    if (engine::GameObject* store = StoreButton.get())
        store->SetActive(_curModel->PurchaseAvailable && _curModel->Line != ProductLine::Vorrowmere1stEd);
    // Both calls read the current model, so they must come after it has been assigned above.
    UpdateToggleVisuals();
    FillTexts();
    QorTools::ResetPlayForward(TweenVisible.get());
}

void CollectionProductMenu::UpdateToggleVisuals() {
    const bool owned = HasProduct();
    // One colour serves the button label and the stroke, which keeps the two in step with
    // ownership.
    const engine::Color& colour = owned ? EnabledColor : DisabledColor;
    if (engine::ui::UILabel* label = ButtonLabel.get()) {
        label->setText(engine::ui::Localization::Get(owned ? "UI_ENABLED" : "UI_DISABLED"));
        label->setColor(colour);
    }
    if (engine::ui::UISprite* stroke = ColorStroke.get()) stroke->setColor(colour);
}

void CollectionProductMenu::FillTexts() {
    // Dereferenced without a check: the caller must have set the model, as Show does.
    const ProductModel& model = *_curModel;
    if (engine::ui::UILabel* v = VariantsLabel.get()) v->gameObject()->SetActive(false);
    if (engine::ui::UILabel* tiles = MapTilesLabel.get()) tiles->setText(std::to_string(model.TileQuantity()));
    if (engine::ui::UILabel* title = ProductTitle.get()) title->setText(model.ProductName());
    // The widgets are reused for each product, so leftovers from the previous one are removed
    // first. Scenario labels are hidden and switched on again one by one as they are filled, while
    // investigator and monster labels stay active and are only blanked.
    for (const auto& l : ScenarioLabels)
        if (l) l->gameObject()->SetActive(false);
    for (const auto* labels : {&InvestigatorsLabels, &MonstersLabels})
        for (const auto& l : *labels)
            if (l) l->setText("");
    // This label stands in for the scenario list and appears only for a product that has no
    // scenarios.
    if (model.Scenarios().empty())
        if (engine::ui::UILabel* v = VariantsLabel.get()) v->gameObject()->SetActive(true);

    using engine::ui::Localization;
    FillLabels(ScenarioLabels, model.Scenarios(), [](const LocalizationPacket& p) { return p.LocalizedText(); }, true);
    // An entry with a null reference yields an empty text but still uses up a label, so later
    // entries keep their positions. The monster list below works the same way.
    FillLabels(InvestigatorsLabels, model.Investigators,
               [](const auto& ref) { return ref ? Localization::Get(ref->name()) : std::string(); }, false);
    FillLabels(MonstersLabels, model.Monsters,
               [](const MonsterComponentEntry& e) { return e.monster ? Localization::Get(e.monster->name()) : std::string(); },
               false);
    // Repositioned last, once it is settled which scenario labels are active.
    if (engine::ui::UITable* table = ScenarioTable.get()) table->Reposition();
}

void CollectionProductMenu::ToggleProduct() {
    // Products that cannot be toggled, and taps after the closing routine has cleared the model,
    // change nothing.
    if (!_canToggle || !_curModel) return;
    if (_curModel->Owned())
        UserCollectionManager::RemoveProduct(_curModel);
    else
        UserCollectionManager::SetProductQuantity(_curModel, 1);
    // The local collection has changed by now whatever this check says; only the account update
    // depends on being online and logged in.
    if (Core::CloudSave::CloudSaveController::HasInternetAndLoggedToVelmConnect()) {
        using Vor::CloudSave::VorVelmConnectOnlineFeatures;
        // Ownership is read again after the collection call, so the account follows the resulting
        // state and not the one before the tap.
        if (_curModel->Owned())
            VorVelmConnectOnlineFeatures::AddProductToAccount(_curModel->ProductCode);
        else
            VorVelmConnectOnlineFeatures::RemoveProductFromAccount(_curModel->ProductCode);
    }
    // The tile may have been destroyed while the pop-up was open; the reference then gives null
    // and only the pop-up is refreshed.
    if (CollectionProduct* tile = _curProduct.get()) tile->UpdateVisuals();
    UpdateToggleVisuals();
    AudioController::PlaySound(SoundID::UI_Button1);
    UserCollectionManager::SaveUserCollection();
}

void CollectionProductMenu::Hide() {
    StartCoroutine(CoroutineHide());
    // The save sits outside the routine, so it does not wait for the closing tween.
    UserCollectionManager::SaveUserCollection();
}

engine::Routine CollectionProductMenu::CoroutineHide() {
    AudioController::PlaySound(SoundID::UI_PaperSlideOut);
    // Everything below waits for the tween to finish; without a tween there is nothing to wait for
    // and the clean-up follows directly.
    co_await QorTools::CoroutinePlayReverse(TweenVisible);
    _curModel = nullptr;
    _curProduct = nullptr;
    // The widget lets go of the texture before the record unloads it, since the widget's pointer
    // also counts as a user.
    if (engine::ui::UITexture* image = ProductImage.get()) image->setMainTexture(nullptr);
    _imageProduct.Unload();
    // Deactivated last, after the references and the picture have been cleared.
    gameObject()->SetActive(false);
}

void CollectionProductMenu::OnWebstoreClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    if (!_curModel) return;
    // Without a store base address set for the build the address is not http(s), and the
    // browser refuses it; without a page name it would be the store's product list.
    const std::string url = _curModel->StoreUrl();
    // An address ending in a slash is rejected before the browser is called. Both that case and a
    // refused address end in the same warning, which names the product code and the address.
    if (url.ends_with('/') || !engine::Application::OpenURL(url))
        engine::Log::Warning("No store page can be opened for product " + _curModel->ProductCode + ": '" + url + "'");
}

}  // namespace Qor::Common
