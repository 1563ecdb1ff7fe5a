/*
 * Fills one product tile from a model that the tile points to but does not own. SetupProduct
 * stores the model and Refresh pushes picture, title and ownership look to the widgets; enabling
 * the tile runs the same refresh again, so ownership changed meanwhile shows up. The picture and
 * title helpers are static and take what they need as arguments, so other views can use them with
 * their own image record.
 */
#include "frontend/Collection/CollectionProduct.h"

#include "engine/ui/Localization.h"
#include "session/Models/ProductModel.h"

namespace Qor::Common {

void CollectionProduct::Describe(engine::assets::TypeBuilder<CollectionProduct>& t) {
    t.Field("OwnedGraphics", &CollectionProduct::OwnedGraphics)
        .Field("NotOwnedGraphics", &CollectionProduct::NotOwnedGraphics)
        .Field("ProductPageIndicator", &CollectionProduct::ProductPageIndicator)
        .Field("ProductImage", &CollectionProduct::ProductImage)
        .Field("ProductTitle", &CollectionProduct::ProductTitle)
        .Method("ProductTapped", &CollectionProduct::ProductTapped);
}

std::string CollectionProduct::ProductTitleText(const ProductModel& model) {
    return model.ProductName() + " (" + engine::ui::Localization::Get("ICON_PRODUCT_" + model.ProductCode) + ")";
}

void CollectionProduct::ShowProductImage(const ProductModel& model, RuntimeAsset<engine::Texture>& image,
                                         engine::ui::UITexture* widget) {
    const std::string path = model.ImagePath().value_or("");
    // The cached texture is dropped only when the path changes, so refreshing the same product
    // reuses it. A model without an image path gives an empty path, for which Shared() returns
    // null and the widget is cleared.
    if (image.Path != path) {
        image.Unload();
        image.Path = path;
    }
    if (widget) widget->setMainTexture(image.Shared());
}

bool CollectionProduct::HasProduct() const { return _model && _model->Owned(); }

void CollectionProduct::SetupProduct(const ProductModel* model) {
    _model = model;
    Refresh();
}

void CollectionProduct::Refresh() {
    // OnEnable can run before SetupProduct has supplied a model; the tile then keeps its current
    // look.
    if (!_model) return;
    ShowProductImage(*_model, _imageProduct, ProductImage.get());
    if (engine::ui::UILabel* title = ProductTitle.get()) title->setText(ProductTitleText(*_model));
    UpdateVisuals();
}

void CollectionProduct::UpdateVisuals() {
    const bool owned = HasProduct();
    if (engine::GameObject* g = OwnedGraphics.get()) g->SetActive(owned);
    if (engine::GameObject* g = NotOwnedGraphics.get()) g->SetActive(!owned);
}

void CollectionProduct::OnEnable() { Refresh(); }

void CollectionProduct::OnDestroy() {
    // The widget's shared pointer counts as a user of the texture, so it is let go before the
    // record releases its own hold.
    if (engine::ui::UITexture* image = ProductImage.get()) image->setMainTexture(nullptr);
    _imageProduct.Unload();
}

}  // namespace Qor::Common
