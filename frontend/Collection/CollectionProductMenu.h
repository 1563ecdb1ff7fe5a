#pragma once
// CollectionProductMenu: the detail pop-up of one product: picture, title, what the box holds
// (scenarios, investigators, monsters, map tiles), the owned switch and the web-store button.
// The switch changes the local collection at once and saves it; while signed in and online it
// also grants or removes the product's account tag.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/Tools/RuntimeAsset.h"

class ProductModel;

namespace Qor::Common {

class CollectionProduct;

class CollectionProductMenu : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<CollectionProductMenu>& t);

    engine::Ref<engine::ui::UITexture> ProductImage;
    engine::Ref<engine::ui::UILabel> ProductTitle;
    engine::Ref<engine::ui::UISprite> ColorStroke;
    engine::Ref<engine::ui::UILabel> ButtonLabel;
    engine::Ref<engine::ui::UILabel> VariantsLabel;
    engine::Ref<engine::ui::UITable> ScenarioTable;
    std::vector<engine::Ref<engine::ui::UILabel>> ScenarioLabels;
    std::vector<engine::Ref<engine::ui::UILabel>> InvestigatorsLabels;
    std::vector<engine::Ref<engine::ui::UILabel>> MonstersLabels;
    engine::Ref<engine::ui::UILabel> MapTilesLabel;
    engine::Ref<engine::GameObject> StoreButton;
    engine::Ref<engine::ui::UITweener> TweenVisible;
    engine::Color EnabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color DisabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    /// The product shown is owned; false with none.
    bool HasProduct() const;
    /// The product shown; null when none is.
    const ProductModel* CurrentModel() const { return _curModel; }

    /// Subscribed to every tile's DisplayInfo.
    void Show(CollectionProduct* product);
    /// Bound to the close control: closes over the tween, and saves the collection.
    void Hide();
    /// Bound to the owned switch; ignored for a product that cannot be toggled.
    void ToggleProduct();
    /// Bound to the store button: opens the product's store page (nothing without an address).
    void OnWebstoreClicked();

private:
    void UpdateToggleVisuals();
    void FillTexts();
    engine::Routine CoroutineHide();

    engine::Ref<CollectionProduct> _curProduct;
    const ProductModel* _curModel = nullptr;
    bool _canToggle = false;
    RuntimeAsset<engine::Texture> _imageProduct;
};

}  // namespace Qor::Common
