// The collection menu from its template: product-line pages and their paging, the owned switch
// (local collection, its preferences, the account asked for the tag while signed in), the store button, and
// the pop-up's contents when they outnumber its labels.

#include <algorithm>
#include <string>
#include <vector>

#include "cloudsave/CloudSave/CloudSaveController.h"
#include "cloudsave/CloudSave/VorVelmConnectOnlineFeatures.h"
#include "engine/core/Application.h"
#include "engine/ui/UILabel.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "frontend/Collection/CollectionProduct.h"
#include "frontend/Collection/CollectionProductDisplay.h"
#include "frontend/Collection/CollectionProductMenu.h"
#include "frontend/Collection/MenuCollectionManager.h"
#include "session/Models/ProductModel.h"
#include "tests/frontend/FrontEndWorld.h"
#include "tests/support/QuietCloudSave.h"

namespace frontend_test {
namespace {

using Qor::Common::CollectionProduct;
using Qor::Common::CollectionProductDisplay;
using Qor::Common::CollectionProductMenu;
using Qor::Common::SoundID;
using Qor::Vor::MenuCollectionManager;
using Qor::Vor::CloudSave::VorVelmConnectOnlineFeatures;

using TestCloud = vor_test::QuietCloudSave;

// Each test writes its own content database as JSON text, places the menu template over it and
// calls the menu's components directly, without pointer input. Database turns Product records into
// that text; Open loads it, places the template and shows one page, so menu, popup, Display and
// Tile are usable only after Open has run. Tapping a tile hands its product to the pop-up, and the
// pop-up's toggle and store calls then act on that product. Results are read back from the
// widgets, the preferences, the log and the recorded sounds.
struct Product {
    std::string code;
    std::string line = "Vorrowmere2ndEd";
    bool canToggle = true;
    bool purchase = true;
    std::string extra;  ///< more members of the record, with a leading comma
};

/// A database of these products, seven investigators and two monsters.
std::string Database(const std::vector<Product>& products) {
    // Code and line are pasted in unescaped, so neither may hold a quote or a backslash; extra is
    // pasted raw because it is JSON already.
    std::string json = R"({"type": "VorDatabase", "_products": [)";
    for (std::size_t i = 0; i < products.size(); ++i) {
        const Product& p = products[i];
        // The comma goes before each record but the first, so an empty list and a full one are
        // both valid JSON. Code BOX gives the names Product_BOX, NAME_BOX and page-BOX, which the
        // expectations below are built from.
        json += (i ? "," : "") + std::string(R"({"name": "Product_)") + p.code + R"(", "ProductCode": ")" + p.code +
                R"(", "_productName": "NAME_)" + p.code + R"(", "Line": ")" + p.line + R"(", "CanToggle": )" +
                (p.canToggle ? "true" : "false") + R"(, "PurchaseAvailable": )" + (p.purchase ? "true" : "false") +
                R"(, "_productStoreURLName": "page-)" + p.code + "\"" + p.extra + "}";
    }
    // A product's extra members refer to these investigators and monsters by name, so a name used
    // there has to exist here.
    json += R"(], "_investigators": [)";
    for (int i = 1; i <= 7; ++i)
        json += (i > 1 ? "," : "") + std::string(R"({"name": "Inv_)") + std::to_string(i) + R"(", "_id": )" +
                std::to_string(i) + "}";
    json += R"(], "_monsters": [{"name": "Mon_A", "_id": 1}, {"name": "Mon_B", "_id": 2}]})";
    return json;
}

class CollectionMenu : public FrontEndWorld {
protected:
    /// The menu from its template, opened on the page of `page` ("Edition2ndMenu", ...).
    void Open(const std::vector<Product>& products, const char* page) {
        // The database and the owned collection start first, so they are in place when the
        // template's pages are built.
        StartContent(Database(products));
        engine::GameObject* root = Place("Templates/FrontEnd/CollectionMenu");
        // A failed assertion leaves only Open, not the test that called it; menu and popup are
        // then still null.
        ASSERT_NE(root, nullptr);
        menu = root->GetComponent<MenuCollectionManager>();
        // The pop-up may be inactive at this point, and the true argument includes inactive
        // children in the search.
        popup = root->GetComponentInChildren<CollectionProductMenu>(true);
        menu->ShowCollectionMenu();
        // The page must be a path under the menu's root, since the result of Find is used at once.
        menu->ShowMenu(root->transform()->Find(page)->gameObject());
        host.Step(2);
        // Sounds made while opening are dropped, so the tests count from zero.
        ClearSounds();
    }
    CollectionProductDisplay* Display(const char* path) {
        return menu->transform()->Find(path)->gameObject()->GetComponent<CollectionProductDisplay>();
    }
    CollectionProduct* Tile(const char* displayPath, std::size_t i) { return Display(displayPath)->CollectionProducts.at(i).get(); }

    MenuCollectionManager* menu = nullptr;
    CollectionProductMenu* popup = nullptr;
};

TEST_F(CollectionMenu, NineProductsMakePagesOfEightAndOneAndPageOnlyWithinThem) {
    std::vector<Product> products;
    // Nine is the smallest count that needs a second page: eight tiles fill page 0 and one is left
    // for page 1.
    for (int i = 1; i <= 9; ++i) products.push_back({.code = "E" + std::to_string(i), .line = "Vorrowmere1stEd"});
    products.push_back({.code = "OTHER"});  // another line: not on this page
    Open(products, "Edition1stMenu");
    CollectionProductDisplay* display = Display("Edition1stMenu/Boxes");
    ASSERT_EQ(display->Pages().size(), 2u);
    EXPECT_EQ(display->Pages()[0]->transform()->childCount(), 8);
    EXPECT_EQ(display->Pages()[1]->transform()->childCount(), 1);
    // This list runs across the pages, so it holds 8 + 1 = 9 tiles; a tile for OTHER would make it
    // 10.
    EXPECT_EQ(display->CollectionProducts.size(), 9u);
    // The object's name comes from _productName, not from the record's name or its ProductCode.
    EXPECT_EQ(display->CollectionProducts[0]->gameObject()->name(), "CollectionProduct_NAME_E1");
    // The indicator counts pages, 2 here, and not tiles.
    EXPECT_EQ(display->ProductPageIndicator->curPageLength(), 2);
    EXPECT_EQ(display->ProductPageIndicator->EmptyPageSprites.size(), 2u);

    display->PagePrev();
    EXPECT_EQ(display->CurrentIndex(), 0);
    EXPECT_EQ(Played(SoundID::UI_Button1), 0) << "nothing before the first page";
    display->PageNext();
    EXPECT_EQ(display->CurrentIndex(), 1);
    EXPECT_EQ(Played(SoundID::UI_Button1), 1);
    display->PageNext();
    EXPECT_EQ(display->CurrentIndex(), 1);
    EXPECT_EQ(Played(SoundID::UI_Button1), 1) << "nothing past the last page";
    // One step back from 1 gives 0, which shows that the refused PageNext left no extra step
    // behind.
    display->PagePrev();
    EXPECT_EQ(display->CurrentIndex(), 0);
}

TEST_F(CollectionMenu, TheSwitchChangesAndSavesTheCollectionAndTheAccountOnlyWhileSignedIn) {
    struct Case {
        const char* code;
        bool canToggle, ownedBefore, signedIn;
        bool ownedAfter;
        int storedAfter;  ///< the code's preference; -1: never written
        bool asksToAdd;  ///< the account is asked for the tag (here, without a user record, refused)
    };
    // The first case runs before anything saved the collection.
    const Case cases[] = {
        {"LOCKED", false, false, true, false, -1, false},
        {"ON_OFFLINE", true, false, false, true, 1, false},
        {"OFF_OFFLINE", true, true, false, false, 0, false},
        {"ON_ONLINE", true, false, true, true, 1, true},
        {"OFF_ONLINE", true, true, true, false, 0, false},  // the account holds no such tag: nothing to remove
    };
    std::vector<Product> products;
    for (const Case& c : cases) products.push_back({.code = c.code, .line = "Figures", .canToggle = c.canToggle});
    // One cloud object serves all the rows; its signedIn flag is set for each row just before the
    // toggle.
    auto* cloud = engine::GameObject::Create("Cloud")->AddComponent<TestCloud>();
    Open(products, "Edition2ndMenu");
    // The database pointer is null until Open has run, so the starting ownership can only be set
    // here, after the tiles exist.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].ownedBefore) UserCollectionManager::SetProductQuantity(database->GetProductByCode(cases[i].code), 1);

    CollectionProductDisplay* figures = Display("Edition2ndMenu/Figures");
    // Row i is paired with tile i below, which needs one tile for each row, in content order.
    ASSERT_EQ(figures->CollectionProducts.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.code);
        cloud->signedIn = c.signedIn;
        CollectionProduct* tile = figures->CollectionProducts[i].get();
        // The tap has to come first, because ToggleProduct acts on the product the pop-up is
        // showing.
        tile->ProductTapped();
        ASSERT_EQ(popup->CurrentModel(), tile->Model());
        // Whatever the tap played is dropped, so the count at the end of the row belongs to the
        // toggle alone.
        ClearSounds();
        popup->ToggleProduct();

        EXPECT_EQ(tile->Model()->Owned(), c.ownedAfter);
        // The default of -1 tells a missing preference from a stored 0: LOCKED is never written
        // and reads -1, while OFF_OFFLINE is written and reads 0.
        EXPECT_EQ(QorPlayerPrefs::GetInt(c.code, -1), c.storedAfter);
        // The log is not cleared between rows, so the text searched for carries the tag of this
        // row's product.
        const std::string refused = "Cannot add '" + VorVelmConnectOnlineFeatures::ProductTag(c.code) +
                                    "' without a signed-in user";
        const auto entries = host.log().entries();
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [&](const auto& e) { return e.message.find(refused) != std::string::npos; }),
                  c.asksToAdd ? 1 : 0);
        // A single toggle has to refresh both the tile behind the pop-up and the pop-up's own
        // label, without either being opened again.
        EXPECT_EQ(tile->OwnedGraphics->activeSelf(), c.ownedAfter);
        EXPECT_EQ(tile->NotOwnedGraphics->activeSelf(), !c.ownedAfter);
        EXPECT_EQ(popup->ButtonLabel->text(), c.ownedAfter ? "Owned" : "Not owned");
        EXPECT_EQ(Played(SoundID::UI_Button1), c.canToggle ? 1 : 0);
    }
}

TEST_F(CollectionMenu, TheStoreButtonShowsForPurchasableProductsOutsideTheFirstEdition) {
    struct Case {
        const char* code;
        const char* line;
        bool purchase;
        bool shown;
    };
    // Both conditions have to hold for the button to show. FIRST fails only on its line and NOPAGE
    // only on its purchase flag, so each condition is tested alone.
    const Case cases[] = {
        {"FIRST", "Vorrowmere1stEd", true, false},
        {"SECOND", "Vorrowmere2ndEd", true, true},
        {"FIGURE", "Figures", true, true},
        {"NOPAGE", "Vorrowmere2ndEd", false, false},
    };
    std::vector<Product> products;
    for (const Case& c : cases) products.push_back({.code = c.code, .line = c.line, .purchase = c.purchase});
    Open(products, "Edition2ndMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ProductModel* model = database->GetProductByCode(c.code);
        // A first-edition tile is built only on its own page; the pop-up takes any tile.
        auto* go = engine::GameObject::Create("Tile");
        auto* tile = go->AddComponent<CollectionProduct>();
        // This tile belongs to no page, so it must be given its product before the pop-up takes
        // it.
        tile->SetupProduct(model);
        popup->Show(tile);
        EXPECT_EQ(popup->StoreButton->activeSelf(), c.shown);
    }
}

TEST_F(CollectionMenu, TheStoreButtonOpensTheProductsPageOnlyWithAStoreAddress) {
    std::vector<std::string> opened;
    // The callback refers to a local vector, so it has to be uninstalled before the test ends.
    engine::Application::InstallDesktop({.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    }});
    Open({{.code = "BOX"}}, "Edition2ndMenu");
    Tile("Edition2ndMenu/Boxes", 0)->ProductTapped();
    popup->OnWebstoreClicked();
    EXPECT_TRUE(opened.empty()) << "no store address is set for the build";
    EXPECT_TRUE(host.log().Contains("No store page can be opened for product BOX"));

    // The pop-up still shows BOX, so no new tap is needed: an address set after the tap is picked
    // up by the next click.
    ProductModel::SetStoreBaseAddress("https://store.example/");
    popup->OnWebstoreClicked();
    // The address and the callback are shared by the whole process and would otherwise reach later
    // tests.
    ProductModel::SetStoreBaseAddress("");
    engine::Application::InstallDesktop({});
    // The opened address is the base, then products/, then the record's page-BOX. Comparing the
    // whole list also shows that the page was opened once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/products/page-BOX"});
}

TEST_F(CollectionMenu, ThePopupFillsItsLabelsInContentOrderAndStopsAtTheLast) {
    // The monsters are listed B before A, the reverse of the database, so the labels reveal whose
    // order is followed.
    const std::string many = R"(, "_scenarios": ["S1", "S2"], "Investigators": ["Inv_1", "Inv_2", "Inv_3", "Inv_4",
        "Inv_5", "Inv_6", "Inv_7"], "Monsters": [{"monster": "Mon_B", "count": 1}, {"monster": "Mon_A", "count": 2}],
        "_tileQuantity": 4)";
    Open({{.code = "BIG", .extra = many}, {.code = "EMPTY"}}, "Edition2ndMenu");
    CollectionProduct* big = Tile("Edition2ndMenu/Boxes", 0);
    big->ProductTapped();

    ASSERT_GE(popup->ScenarioLabels.size(), 2u);
    ASSERT_LT(popup->InvestigatorsLabels.size(), 7u) << "the case needs more investigators than labels";
    EXPECT_EQ(popup->ScenarioLabels[0]->text(), "S1");
    EXPECT_EQ(popup->ScenarioLabels[1]->text(), "S2");
    EXPECT_TRUE(popup->ScenarioLabels[1]->gameObject()->activeSelf());
    // Scenario labels without a scenario are switched off, while unused monster labels are
    // expected to hold empty text.
    for (std::size_t i = 2; i < popup->ScenarioLabels.size(); ++i) EXPECT_FALSE(popup->ScenarioLabels[i]->gameObject()->activeSelf());
    // There are fewer labels than the seven investigators, so label i shows Inv_(i + 1) and the
    // names past the last label are left out.
    for (std::size_t i = 0; i < popup->InvestigatorsLabels.size(); ++i)
        EXPECT_EQ(popup->InvestigatorsLabels[i]->text(), "Inv_" + std::to_string(i + 1));
    EXPECT_EQ(popup->MonstersLabels[0]->text(), "Mon_B");
    EXPECT_EQ(popup->MonstersLabels[1]->text(), "Mon_A");
    EXPECT_EQ(popup->MonstersLabels[2]->text(), "");
    EXPECT_EQ(popup->MapTilesLabel->text(), "4");
    // The variants label stands in for an empty scenario list: BIG has two scenarios and keeps it
    // off, EMPTY has none and turns it on.
    EXPECT_FALSE(popup->VariantsLabel->gameObject()->activeSelf());

    // The next product empties what the first one filled.
    Tile("Edition2ndMenu/Boxes", 1)->ProductTapped();
    EXPECT_TRUE(popup->VariantsLabel->gameObject()->activeSelf()) << "no scenario";
    EXPECT_FALSE(popup->ScenarioLabels[0]->gameObject()->activeSelf());
    EXPECT_EQ(popup->InvestigatorsLabels[0]->text(), "");
    EXPECT_EQ(popup->MonstersLabels[0]->text(), "");

    popup->Hide();
    // Closing gets a second of clock time before the pop-up must be inactive and its product
    // dropped.
    StepSeconds(1.0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->CurrentModel(), nullptr);
}

}  // namespace
}  // namespace frontend_test
