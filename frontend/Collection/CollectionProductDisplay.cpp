/*
 * Builds the tiles of one product line, spread over pages in a scroll view, and tracks which page
 * is centred. Start fetches the models and instantiates pages and tiles, wiring each tile's tap
 * event to the detail menu. The buttons only ask the centre component to move; the current index
 * changes when that component reports back through OnCenter, which also updates the page
 * indicator. The page list is filled in display order, so a position in it serves as the page
 * number throughout.
 */
#include "frontend/Collection/CollectionProductDisplay.h"

#include <algorithm>

#include "framework/Common/Audio/AudioController.h"
#include "frontend/Collection/CollectionProduct.h"
#include "frontend/Collection/CollectionProductMenu.h"
#include "session/Models/ProductModel.h"
#include "session/Models/VorDBManager.h"

namespace Qor::Common {

namespace {
// Lays out the tiles of one page. A null page is accepted because the first pass of the build loop
// has no previous page to finish.
void RepositionPage(engine::GameObject* page) {
    if (auto* table = page ? page->GetComponent<engine::ui::UIChildContainer>() : nullptr) table->Reposition();
}
}  // namespace

void CollectionProductDisplay::Describe(engine::assets::TypeBuilder<CollectionProductDisplay>& t) {
    t.Field("ProductMenu", &CollectionProductDisplay::ProductMenu)
        .Field("Line", &CollectionProductDisplay::Line)
        .Field("ProductPrefab", &CollectionProductDisplay::ProductPrefab)
        .Field("PageGrid", &CollectionProductDisplay::PageGrid)
        .Field("ButtonBack", &CollectionProductDisplay::ButtonBack)
        .Field("ButtonNext", &CollectionProductDisplay::ButtonNext)
        .Field("ProductPageIndicator", &CollectionProductDisplay::ProductPageIndicator)
        .Field("ProductPagePrefab", &CollectionProductDisplay::ProductPagePrefab)
        .Field("ProductScrollView", &CollectionProductDisplay::ProductScrollView)
        .Field("ProductCenter", &CollectionProductDisplay::ProductCenter)
        .Field("DisplayNumPerPage", &CollectionProductDisplay::DisplayNumPerPage)
        .Method("PageNext", &CollectionProductDisplay::PageNext)
        .Method("PagePrev", &CollectionProductDisplay::PagePrev);
}

void CollectionProductDisplay::Awake() {
    if (engine::ui::UICenterOnChild* c = ProductCenter.get()) {
        // Removing the handler before adding it keeps a single registration even if Awake runs
        // more than once.
        c->onCenter.Remove(this, &CollectionProductDisplay::OnCenter);
        c->onCenter.Add(this, &CollectionProductDisplay::OnCenter);
    }
}

void CollectionProductDisplay::Start() {
    // Without a database the model list stays empty, and the build below then makes no pages and
    // gives the indicator a count of 0.
    if (VorDatabase* db = VorDBManager::DB()) _productModels = db->GetProductsByLine(Line);
    BuildProducts();
}

void CollectionProductDisplay::BuildProducts() {
    engine::GameObject* page = nullptr;
    int onPage = 0;
    // At least one tile goes on a page. With a raw 0 the test onPage == perPage would never hold
    // after the first tile, and all the products would land on one page.
    const int perPage = std::max(1, DisplayNumPerPage);
    for (ProductModel* model : _productModels) {
        // A new page starts on the first product and whenever the current one is full. With 20
        // products and 8 to a page, pages begin at products 0, 8 and 16 and hold 8, 8 and 4 tiles.
        // The page just filled is laid out before it is left.
        if (!page || onPage == perPage) {
            RepositionPage(page);
            if (!ProductPagePrefab || !PageGrid) return;
            page = engine::Instantiate(ProductPagePrefab.get(), PageGrid->transform());
            page->SetActive(true);
            page->transform()->setLocalScale(glm::vec3(1.0f));
            _scrollViewChildren.emplace_back(page);
            onPage = 0;
        }
        engine::GameObject* tileObject = ProductPrefab ? engine::Instantiate(ProductPrefab.get(), page->transform()) : nullptr;
        CollectionProduct* tile = tileObject ? tileObject->GetComponent<CollectionProduct>() : nullptr;
        if (!tile) return;  // a template without a tile: nothing more can be built
        tileObject->SetActive(true);
        ++onPage;
        CollectionProducts.emplace_back(tile);
        if (CollectionProductMenu* menu = ProductMenu.get()) tile->DisplayInfo.Add(menu, &CollectionProductMenu::Show);
        tile->SetupProduct(model);
        tileObject->setName("CollectionProduct_" + model->ProductName());
    }
    // The loop lays out a page only when the next one begins, so the last page is still waiting
    // here. The grid then places the pages, the scroll view returns to its start position, and the
    // indicator learns the final page count.
    RepositionPage(page);
    if (engine::ui::UIGrid* grid = PageGrid.get()) grid->Reposition();
    if (engine::ui::UIScrollView* sv = ProductScrollView.get()) sv->ResetPosition();
    if (PageIndicator* indicator = ProductPageIndicator.get())
        indicator->Initialize(static_cast<int>(_scrollViewChildren.size()));
}

void CollectionProductDisplay::OnDestroy() {
    if (engine::ui::UICenterOnChild* c = ProductCenter.get()) c->onCenter.Remove(this, &CollectionProductDisplay::OnCenter);
    // The tiles' events refer to the menu, so they are disconnected if it still exists; tiles
    // already destroyed are skipped.
    if (CollectionProductMenu* menu = ProductMenu.get())
        for (auto& tile : CollectionProducts)
            if (tile) tile->DisplayInfo.Remove(menu, &CollectionProductMenu::Show);
}

void CollectionProductDisplay::OnCenter(engine::GameObject* page) {
    const auto it = std::find(_scrollViewChildren.begin(), _scrollViewChildren.end(), page);
    // An object that is not one of the pages leaves the index and the indicator as they were.
    if (it == _scrollViewChildren.end()) return;
    _currentIndex = static_cast<int>(it - _scrollViewChildren.begin());
    if (PageIndicator* indicator = ProductPageIndicator.get()) indicator->UpdatePageHighlight(_currentIndex);
}

void CollectionProductDisplay::PageNext() {
    // The size is cast to int before 1 is subtracted, so an empty list gives -1 and the call
    // returns; unsigned arithmetic would wrap to a huge number. With three pages, index 2 is the
    // last and goes no further.
    if (_currentIndex >= static_cast<int>(_scrollViewChildren.size()) - 1) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    CenterPage(_currentIndex + 1);
}

void CollectionProductDisplay::PagePrev() {
    if (_currentIndex <= 0) return;
    CenterPage(_currentIndex - 1);
}

// The index must be within the page list, which both callers check first. The current index is
// left alone here, since OnCenter sets it.
void CollectionProductDisplay::CenterPage(int index) {
    engine::GameObject* page = _scrollViewChildren[static_cast<std::size_t>(index)].get();
    engine::ui::UICenterOnChild* center = ProductCenter.get();
    if (page && center) center->CenterOn(page->transform());
}

}  // namespace Qor::Common
