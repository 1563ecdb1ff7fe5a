// Golden pictures of the collection, promotion and credits screens, drawn offscreen by SDL's
// software renderer on the fixed clock, from the sample content: the second edition's page, the
// product pop-up owned and not owned, the credits part-way through a list, and the promotion pop-up.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "frontend/Collection/CollectionProduct.h"
#include "frontend/Collection/CollectionProductDisplay.h"
#include "frontend/Collection/CollectionProductMenu.h"
#include "frontend/Collection/MenuCollectionManager.h"
#include "frontend/Credits/Credits.h"
#include "frontend/Promotion/MenuOtherApps.h"
#include "frontend/Promotion/StoreItem.h"
#include "frontend/Promotion/StoreProductPopup.h"
#include "session/Models/ProductModel.h"
#include "tests/frontend/FrontEndWorld.h"
#include "tests/support/Golden.h"

namespace frontend_test {
namespace {

// Renders the front-end world into an image and compares it with a stored PNG of the given name.
// SetUp attaches the offscreen renderer to the headless world, and TearDown drops it while that
// world still exists. The tests place a template, bring it to a chosen state and call Shoot, so
// the time stepped before a shot decides what the picture shows. StepUntil serves the waits that
// stepping a fixed time cannot settle, such as pictures being loaded.
class FrontEndGolden : public FrontEndWorld {
protected:
    void SetUp() override {
        // 960 x 540 keeps the 16:9 shape of the 1280 x 720 interface at three quarters of its
        // size.
        offscreen = std::make_unique<vor_test::OffscreenRender>(host.headless().world(), glm::ivec2{960, 540});
        ASSERT_TRUE(offscreen->error.empty()) << offscreen->error;
    }
    void TearDown() override { offscreen.reset(); }

    void StartSampleContent() {
        // A file that cannot be opened is not reported here; it yields empty text, which goes on
        // to StartContent's check.
        std::ifstream in(VOR_SOURCE_DIR "/resources/Database/VorDatabase.json");
        std::ostringstream text;
        text << in.rdbuf();
        StartContent(text.str());
    }
    void Shoot(const char* name) {
        auto image = offscreen->render->Capture();
        // A failed capture ends only this call, so the test still goes on to its later pictures.
        ASSERT_TRUE(image) << image.error().message;
        vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / (std::string(name) + ".png"));
    }
    bool StepUntil(const std::function<bool()>& done) {
        // Loading takes real time, so each round sleeps before it steps: 2500 rounds of 2 ms give
        // up after 5 seconds or a little more.
        for (int i = 0; i < 2500 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            host.Step();
        }
        return done();
    }

    std::unique_ptr<vor_test::OffscreenRender> offscreen;
};

TEST_F(FrontEndGolden, TheSecondEditionsPageAndTheProductPopupOwnedAndNot) {
    StartSampleContent();
    engine::GameObject* root = Place("Templates/FrontEnd/CollectionMenu");
    ASSERT_NE(root, nullptr);
    auto* menu = root->GetComponent<Qor::Vor::MenuCollectionManager>();
    menu->ShowCollectionMenu();
    menu->ShowEdition2ndMenu();
    StepSeconds(1.0);  // the pages have centred
    Shoot("collection_second_edition");

    auto* figures = root->transform()->Find("Edition2ndMenu/Figures")->gameObject()->GetComponent<Qor::Common::CollectionProductDisplay>();
    auto* popup = root->GetComponentInChildren<Qor::Common::CollectionProductMenu>(true);
    figures->CollectionProducts.at(0)->ProductTapped();
    StepSeconds(0.5);
    // The state is asserted before the shot, so a wrong ownership shows up as such and not merely
    // as a picture that differs.
    ASSERT_FALSE(popup->HasProduct());
    Shoot("collection_popup_not_owned");
    popup->ToggleProduct();
    StepSeconds(0.1);
    ASSERT_TRUE(popup->HasProduct());
    Shoot("collection_popup_owned");
}

TEST_F(FrontEndGolden, TheCreditsPartWayThroughTheFirstList) {
    engine::GameObject* root = Place("Templates/FrontEnd/Credits");
    ASSERT_NE(root, nullptr);
    root->GetComponent<Credits>()->Show();
    // Stepped time puts the text at a repeatable height, which a stored picture depends on.
    StepSeconds(4.0);
    Shoot("credits_scrolling");
}

TEST_F(FrontEndGolden, ThePromotionPopup) {
    engine::GameObject* root = Place("Templates/FrontEnd/OtherApps");
    ASSERT_NE(root, nullptr);
    root->GetComponent<Qor::Vor::MenuOtherApps>()->Show();
    auto items = root->GetComponentsInChildren<Qor::Common::StoreItem>(true);
    auto* popup = root->GetComponentInChildren<Qor::Common::StoreProductPopup>(true);
    // The order in which pictures finish loading can vary, so the shot waits until every item has
    // its own.
    ASSERT_TRUE(StepUntil([&] {
        for (auto* item : items)
            if (!item->SmallImage.IsLoaded()) return false;
        return true;
    }));
    Shoot("promotion_menu");
    items.at(4)->Clicked();
    ASSERT_TRUE(StepUntil([&] { return popup->MarketingImage->mainTexture() != nullptr; }));
    // The texture is waited for above; this gives the opening pop-up clock time to settle before
    // the shot.
    StepSeconds(0.5);
    Shoot("promotion_popup");
}

}  // namespace
}  // namespace frontend_test
