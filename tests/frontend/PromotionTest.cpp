// The promotion menu from its template: the small pictures load together and go on hide, the
// pop-up's large picture, a second Hide while it closes, and "more information" with and
// without a page.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/UISprite.h"
#include "frontend/Promotion/MenuOtherApps.h"
#include "frontend/Promotion/StoreItem.h"
#include "frontend/Promotion/StoreProductPopup.h"
#include "tests/frontend/FrontEndWorld.h"

namespace frontend_test {
namespace {

using Qor::Common::SoundID;
using Qor::Common::StoreItem;
using Qor::Common::StoreProductPopup;
using Qor::Vor::MenuOtherApps;

// Drives the promotion menu by calling its handlers and stepping frames until its pictures arrive.
// SetUp finds the items and the pop-up in the placed template and installs a callback that records
// addresses in opened, where a browser would otherwise be asked to open them. A test shows the
// menu first; clicking an item then decides what the pop-up displays and which address its
// information button looks up.
class Promotion : public FrontEndWorld {
protected:
    void SetUp() override {
        engine::GameObject* root = Place("Templates/FrontEnd/OtherApps");
        ASSERT_NE(root, nullptr);
        menu = root->GetComponent<MenuOtherApps>();
        items = root->GetComponentsInChildren<StoreItem>(true);
        popup = root->GetComponentInChildren<StoreProductPopup>(true);
        // The tests pick items by position, so a template with another number of items fails here
        // first.
        ASSERT_EQ(items.size(), 8u);
        engine::Application::InstallDesktop({.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        }});
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, and the store addresses are shared state,
        // so both are cleared before the fixture goes.
        engine::Application::InstallDesktop({});
        StoreProductPopup::SetStoreAddresses({});
    }
    /// Frames until `done` (the loads read files on the pool); false after about 5 s.
    bool StepUntil(const std::function<bool()>& done) {
        // A condition that already holds returns without stepping a frame.
        for (int i = 0; i < 2500 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            host.Step();
        }
        // Asking once more lets a condition met by the very last step count.
        return done();
    }

    MenuOtherApps* menu = nullptr;
    std::vector<StoreItem*> items;
    StoreProductPopup* popup = nullptr;
    std::vector<std::string> opened;
};

TEST_F(Promotion, TheSmallPicturesLoadTogetherAndAreReleasedOnHide) {
    menu->Show();
    // The wait looks at the texture on each widget and IsLoaded is checked afterwards, so both the
    // showing and the loading are covered.
    auto allShown = [&] {
        for (StoreItem* item : items)
            if (!item->GetComponent<engine::ui::UITexture>()->mainTexture()) return false;
        return true;
    };
    ASSERT_TRUE(StepUntil(allShown));
    for (StoreItem* item : items) EXPECT_TRUE(item->SmallImage.IsLoaded()) << engine::assets::EnumName(item->MyID);
    menu->Hide();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // No frame runs after Hide, so the release has to happen within the call. The widget must let
    // go of its texture as well as the item of its picture.
    for (StoreItem* item : items) {
        EXPECT_FALSE(item->SmallImage.IsLoaded());
        EXPECT_EQ(item->GetComponent<engine::ui::UITexture>()->mainTexture(), nullptr);
    }
}

TEST_F(Promotion, ThePopupShowsTheLargePictureAndASecondHideWhileItClosesDoesNothing) {
    menu->Show();
    items[2]->Clicked();
    // The shown item is set by the click itself, before any frame has run.
    EXPECT_EQ(popup->ShownItem, StoreItem::ItemID::EmberKeepApp);
    ASSERT_TRUE(StepUntil([&] { return popup->MarketingImage->mainTexture() != nullptr; }));
    StepSeconds(0.5);
    ClearSounds();
    popup->Hide();
    EXPECT_TRUE(popup->isTweening);
    // The second call comes while isTweening is still set, so the slide-out sound must be counted
    // once.
    popup->Hide();
    EXPECT_EQ(Played(SoundID::UI_PaperSlideOut), 1);
    StepSeconds(0.5);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->isTweening);
    EXPECT_EQ(popup->MarketingImage->mainTexture(), nullptr);
}

TEST_F(Promotion, MoreInformationOpensTheProductsPageOrWarnsWithoutOne) {
    // Addresses are looked up by the item's id name: item 1 has an entry here, while item 0,
    // LanternRoadApp, has none.
    StoreProductPopup::SetStoreAddresses({{"TidewardApp", "https://example.org/tideward"}});
    menu->Show();
    items[1]->Clicked();
    popup->OnMoreInfoClicked();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/tideward"});
    // The pop-up is still open, so this click has to replace the item it shows.
    items[0]->Clicked();
    popup->OnMoreInfoClicked();
    EXPECT_TRUE(host.log().Has(engine::LogType::Warning, "No URL Available for LanternRoadApp"));
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace frontend_test
