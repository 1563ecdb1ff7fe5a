#pragma once
// CollectionProduct: one product's tile on a product-line page: its picture, its title with the
// product's icon text, and the owned or not-owned look. A tap raises DisplayInfo, which the
// page hands to the detail pop-up.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/PageIndicator.h"
#include "framework/Tools/RuntimeAsset.h"

class ProductModel;

namespace Qor::Common {

class CollectionProduct : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<CollectionProduct>& t);

    /// The product's title: its name, " (", the localized "ICON_PRODUCT_" + code, ")".
    static std::string ProductTitleText(const ProductModel& model);
    /// Loads the product's built-in picture into `image` and shows it on `widget` (none: empty).
    static void ShowProductImage(const ProductModel& model, RuntimeAsset<engine::Texture>& image,
                                 engine::ui::UITexture* widget);

    engine::Event<CollectionProduct*> DisplayInfo;
    engine::Ref<engine::GameObject> OwnedGraphics;
    engine::Ref<engine::GameObject> NotOwnedGraphics;
    engine::Ref<PageIndicator> ProductPageIndicator;  ///< held for the scene; nothing reads it
    engine::Ref<engine::ui::UITexture> ProductImage;
    engine::Ref<engine::ui::UILabel> ProductTitle;

    /// The product shown; null before SetupProduct. Records live as long as the database.
    const ProductModel* Model() const { return _model; }
    bool HasProduct() const;

    /// Bound to the tile's button.
    void ProductTapped() { DisplayInfo.Invoke(this); }
    void SetupProduct(const ProductModel* model);
    /// Owned graphics when owned, the others when not.
    void UpdateVisuals();

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();

    const ProductModel* _model = nullptr;
    RuntimeAsset<engine::Texture> _imageProduct;
};

}  // namespace Qor::Common
