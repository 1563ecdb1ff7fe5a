#pragma once
// CollectionProductDisplay: one product line's page: the line's products as tiles, DisplayNumPerPage
// to a page, the pages side by side in a scroll view that centres one page at a time, with a page
// indicator and next/back buttons. Built once, when the page starts.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "framework/Common/PageIndicator.h"
#include "session/Models/ContentEnums.h"

class ProductModel;

namespace Qor::Common {

class CollectionProduct;
class CollectionProductMenu;

class CollectionProductDisplay : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<CollectionProductDisplay>& t);

    engine::Ref<CollectionProductMenu> ProductMenu;
    ProductLine Line = ProductLine::Vorrowmere2ndEd;
    engine::Ref<engine::GameObject> ProductPrefab;      ///< one tile, with a CollectionProduct
    engine::Ref<engine::ui::UIGrid> PageGrid;           ///< holds the pages
    engine::Ref<engine::ui::UIButton> ButtonBack;
    engine::Ref<engine::ui::UIButton> ButtonNext;
    engine::Ref<PageIndicator> ProductPageIndicator;
    engine::Ref<engine::GameObject> ProductPagePrefab;  ///< one page, whose table lays the tiles out
    engine::Ref<engine::ui::UIScrollView> ProductScrollView;
    engine::Ref<engine::ui::UICenterOnChild> ProductCenter;
    int DisplayNumPerPage = 8;
    std::vector<engine::Ref<CollectionProduct>> CollectionProducts;

    /// Bound to the buttons: the next or previous page; nothing (and no sound) at either end.
    void PageNext();
    void PagePrev();
    /// Called by the centre component with the page now centred.
    void OnCenter(engine::GameObject* page);

    int CurrentIndex() const { return _currentIndex; }
    const std::vector<engine::Ref<engine::GameObject>>& Pages() const { return _scrollViewChildren; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildProducts();
    void CenterPage(int index);

    std::vector<engine::Ref<engine::GameObject>> _scrollViewChildren;
    int _currentIndex = 0;
    std::vector<ProductModel*> _productModels;
};

}  // namespace Qor::Common
