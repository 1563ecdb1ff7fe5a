// The scenario page and its grid from the wizard's template: the first visit on the newest
// scenario, the kept index, the wrapping pager, the grid's order shared with the pager and Release
// restoring the database order, the locked look, the required-product pop-up's texts and pictures,
// and a tile whose picture outlives the page's release of the art.

#include "engine/render/Material.h"
#include "engine/ui/Localization.h"
#include "tests/frontend/Setup/SetupWorld.h"

namespace setup_test {
namespace {

// Shares a database of five scenarios between the pager and the grid. The locked one is last, so
// it is both the newest and the place where paging wraps.
class ScenarioPage : public SetupWorld {
protected:
    /// Four playable scenarios and, last, one that needs a product the user lacks.
    static DatabaseRec FourAndALockedOne() {
        DatabaseRec db = CoreWith({"Inv_A", "Inv_B"});
        // Neither added product is given to the user. The locked scenario's variant requires the
        // first; the second is the one the pop-up names along with it.
        db.products.push_back({.code = "QUV06"});
        db.products.push_back({.code = "QUV22", .line = "Figures"});
        db.scenarios = {{.name = "Sc_1", .difficulty = 3, .variants = {{.name = "v1"}}},
                        {.name = "Sc_2", .difficulty = 1, .variants = {{.name = "v2"}}},
                        {.name = "Sc_3", .difficulty = 5, .variants = {{.name = "v3"}}},
                        {.name = "Sc_4", .difficulty = 2, .variants = {{.name = "v4"}}},
                        {.name = "Sc_Locked", .difficulty = 4, .variants = {{.name = "v5", .requires_ = {"Product_QUV06"}}}}};
        return db;
    }
    void OpenFour() {
        Start(FourAndALockedOne());
        // The titles are deliberately out of step with the database order: by title the scenarios
        // run Sc_2, Sc_Locked, Sc_4, Sc_1, Sc_3. A sort by object name would give a different
        // list.
        Titles({{"Sc_1", "Delta"}, {"Sc_2", "Alpha"}, {"Sc_3", "Echo"}, {"Sc_4", "Charlie"}, {"Sc_Locked", "Bravo"},
                {"QUV06", "Hollow Fen"}, {"QUV22", "Fen Figures"}});
        Open();
    }
    // Gives an empty string while no scenario is selected, so a comparison fails instead of
    // reading through null.
    std::string Current() const { return scenarioPage->SelectedScenario() ? scenarioPage->SelectedScenario()->name() : ""; }
    // Switching the page off and on again counts as leaving and returning, without going through
    // the wizard.
    void Revisit() {
        scenarioPage->gameObject()->SetActive(false);
        scenarioPage->gameObject()->SetActive(true);
    }
};

TEST_F(ScenarioPage, TheFirstVisitOpensOnTheNewestScenarioThenTheIndexIsKeptAndPagingWraps) {
    OpenFour();
    EXPECT_EQ(Current(), "Sc_Locked");
    // The default passed is true, so false can come just from a value the first visit stored.
    EXPECT_FALSE(QorPlayerPrefs::GetBool(ScenarioSelectionController::kPrefShowDlcFirst, true));
    scenarioPage->PageNext();  // past the last: the first
    EXPECT_EQ(Current(), "Sc_1");
    // From index 0 the first step back wraps to 4 and the second goes to 3, which is Sc_4.
    scenarioPage->PagePrev();  // before the first: the last
    scenarioPage->PagePrev();
    EXPECT_EQ(Current(), "Sc_4");
    Revisit();
    EXPECT_EQ(Current(), "Sc_4") << "later visits keep the index";
    EXPECT_EQ(scenarioPage->ScenarioTitle->text(), "Charlie");
    EXPECT_EQ(scenarioPage->ScenarioTimeLength->text(), engine::ui::Localization::FormatArgs("SETUP_TIME_ESTIMATE", 60, 90));
    std::vector<float> pips;
    for (const auto& pip : scenarioPage->DifficultySprites) pips.push_back(pip->alpha());
    // Sc_4 has difficulty 2, so two of the five pips are opaque and the rest invisible.
    EXPECT_EQ(pips, (std::vector<float>{1, 1, 0, 0, 0}));
}

// The pager and the grid must agree on one order after every change of filter. The selected card
// is kept by scenario and not by index: Sc_Locked moves from place 4 to place 1 in the sorted
// list.
TEST_F(ScenarioPage, TheGridsOrderDrivesThePagerAndReleaseRestoresTheDatabaseOrder) {
    OpenFour();
    grid->DisplayScenarios(SortFilter::Alphabetical);
    const std::vector<std::string> byName{"Sc_2", "Sc_Locked", "Sc_4", "Sc_1", "Sc_3"};
    EXPECT_EQ(Names(grid->scenarios()), byName);
    EXPECT_EQ(Names(scenarioPage->scenarios()), byName);
    EXPECT_EQ(Current(), "Sc_Locked") << "the card follows its scenario to its new place";
    // From place 1 of the sorted list the next is Sc_4; in database order it would have wrapped to
    // Sc_1.
    scenarioPage->PageNext();
    EXPECT_EQ(Current(), "Sc_4");
    std::vector<std::string> tiles;
    for (const auto& tile : grid->scenarioViews()) tiles.push_back(tile->Model()->name());
    EXPECT_EQ(tiles, byName);
    grid->DisplayScenarios(SortFilter::Release);
    const std::vector<std::string> release{"Sc_1", "Sc_2", "Sc_3", "Sc_4", "Sc_Locked"};
    EXPECT_EQ(Names(grid->scenarios()), release);
    EXPECT_EQ(Names(scenarioPage->scenarios()), release);
    // Sc_4 is selected and back at place 3, so one step on leads to Sc_Locked at 4.
    scenarioPage->PageNext();
    EXPECT_EQ(Current(), "Sc_Locked");
    // A tile picked in the grid loads into the page and the grid closes.
    grid->Show();
    host.Step();
    // Tile 1 in the restored order is Sc_2, so the click also shows that the tiles were reordered
    // along with the list.
    grid->scenarioViews()[1]->OnClicked();
    StepSeconds(1.0);
    EXPECT_EQ(Current(), "Sc_2");
    EXPECT_FALSE(grid->gameObject()->activeSelf());
}

TEST_F(ScenarioPage, ALockedScenarioShowsTheCrackedMirrorTheLockAndTheProductButtonInPlaceOfContinue) {
    OpenFour();
    // Holds the visibility of five widgets, so one comparison covers the whole look. The values
    // written in braces below follow this field order.
    struct Look {
        bool cracked, mirror, lock, required, continues;
        bool operator==(const Look&) const = default;
    };
    auto look = [&] {
        return Look{Shown(scenarioPage->ScenarioBrokenMirror), Shown(scenarioPage->ScenarioMirror),
                    Shown(scenarioPage->LockIcon), Shown(scenarioPage->ButtonRequiredProduct.get()),
                    Shown(scenarioPage->ButtonContinue.get())};
    };
    ASSERT_EQ(Current(), "Sc_Locked");
    EXPECT_EQ(look(), (Look{true, false, true, true, false}));
    EXPECT_EQ(scenarioPage->ScenarioBrokenMirror->material()->GetFloat(ScenarioSelectionController::kScenarioMatPropertyFadeEffect), 0.25f);
    EXPECT_NE(scenarioPage->ScenarioBrokenMirror->material()->GetTexture(ScenarioSelectionController::kScenarioMatBrokenProperty), nullptr);
    // Wraps from the last scenario to Sc_1, which is playable and so swaps every part of the look.
    scenarioPage->PageNext();
    EXPECT_EQ(look(), (Look{false, true, false, false, true}));
    EXPECT_NE(scenarioPage->ScenarioMirror->material()->GetTexture(ScenarioSelectionController::kScenarioMatProperty), nullptr);
    // In the grid: the lock and the tint.
    grid->DisplayScenarios(SortFilter::Release);
    const Vor_ScenarioMiniView* locked = grid->scenarioViews().back().get();
    EXPECT_TRUE(locked->LockedImage->activeSelf());
    EXPECT_EQ(locked->ScenarioImage->color(), locked->CrackedColor);
    EXPECT_FALSE(grid->scenarioViews().front()->LockedImage->activeSelf());
    // Ownership changes while another card is shown. Paging back loads the locked scenario anew,
    // and that is when the new ownership has to be taken into account.
    Own("QUV06");  // once owned, it opens
    scenarioPage->PagePrev();
    EXPECT_EQ(look(), (Look{false, true, false, false, true}));
}

struct RequiredCase {
    std::string required;     ///< the code the locked scenario's variant needs
    std::string other;        ///< the other product in the database; "" for none
    std::string key;          ///< the pop-up's text key
    std::vector<std::string> names;
    std::string picture;      ///< part of the picture's name; "" where the product has none here
};

class RequiredProduct : public ScenarioPage, public ::testing::WithParamInterface<RequiredCase> {};

// Each case builds a database whose one scenario requires the given product, with or without its
// companion. The companion decides between the text with two names and the text with one.
TEST_P(RequiredProduct, ThePopupNamesTheProductAndTheOneItComesWith) {
    const RequiredCase& c = GetParam();
    // Gives each code its product line: QUV21 and QUV22 are figures, the others belong to the
    // second edition.
    auto line = [](const std::string& code) { return code == "QUV21" || code == "QUV22" ? "Figures" : "Vorrowmere2ndEd"; };
    DatabaseRec db = CoreWith({"Inv_A"});
    db.products.push_back({.code = c.required, .line = line(c.required)});
    if (!c.other.empty()) db.products.push_back({.code = c.other, .line = line(c.other)});
    db.scenarios = {{.name = "Sc_Locked", .variants = {{.name = "v", .requires_ = {"Product_" + c.required}}}}};
    Start(db);
    Titles({{"QUV06", "Hollow Fen"}, {"QUV22", "Fen Figures"}, {"QUV01", "Old Box"}, {"QUV21", "Blight Figures"}});
    Open();
    scenarioPage->ShowRequiredProductPopup();
    StepSeconds(0.5);
    EXPECT_EQ(scenarioPage->LabelRequired_1->text(), engine::ui::Localization::Format(c.key, c.names));
    EXPECT_TRUE(Shown(scenarioPage->ProductRequiredTween));
    EXPECT_FALSE(scenarioPage->InputBlocker->activeSelf());
    engine::Texture* picture = scenarioPage->RequiredProductImage->mainTexture();
    // An empty picture means that no image is expected to be found for the product, so nothing is
    // asserted about it.
    if (!c.picture.empty()) {
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->name().find(c.picture), std::string::npos) << picture->name();
    }
    scenarioPage->CloseRequiredProductPopup();
    // The pop-up fades out first, and the picture and the blocker are checked once that is over.
    StepSeconds(1.2);
    EXPECT_FALSE(Shown(scenarioPage->ProductRequiredTween));
    EXPECT_EQ(scenarioPage->RequiredProductImage->mainTexture(), nullptr) << "the picture is let go";
    EXPECT_FALSE(scenarioPage->InputBlocker->activeSelf());
}

// QUV06 appears with and without QUV22, which gives two names and then one. For QUV01 the picture
// is that of its companion QUV21, and QUV21 alone shows its own.
INSTANTIATE_TEST_SUITE_P(
    Products, RequiredProduct,
    ::testing::Values(RequiredCase{"QUV06", "QUV22", "UI_PROD_REQ_2", {"Hollow Fen", "Fen Figures"}, ""},
                      RequiredCase{"QUV06", "", "UI_PROD_REQ_1", {"Hollow Fen"}, ""},  // the other is missing
                      RequiredCase{"QUV01", "QUV21", "UI_PROD_REQ_2", {"Old Box", "Blight Figures"}, "QUV21_main"},
                      RequiredCase{"QUV21", "", "UI_PROD_REQ_1", {"Blight Figures"}, "QUV21_main"}));

// The last tile and the open card both belong to Sc_Locked. Paging on releases the card's art,
// which must not take the tile's picture with it.
TEST_F(ScenarioPage, ReleasingTheArtOfTheCardLeavesTheTilesPictureIntact) {
    OpenFour();
    grid->DisplayScenarios(SortFilter::Release);
    const Vor_ScenarioMiniView* tile = grid->scenarioViews().back().get();
    engine::Texture* shown = tile->ScenarioImage->mainTexture();
    ASSERT_NE(shown, nullptr);
    // The size is noted while the picture is certainly there. An unchanged pointer alone would not
    // show that the texture behind it still has its content.
    const auto size = glm::ivec2(shown->width(), shown->height());
    scenarioPage->PageNext();  // releases the art of the card it leaves
    // One frame lets a destruction put off to the end of the frame take effect before the tile is
    // checked.
    host.Step();
    EXPECT_EQ(tile->ScenarioImage->mainTexture(), shown);
    EXPECT_EQ(glm::ivec2(shown->width(), shown->height()), size);
    // Rules out that the sizes match merely because both are zero.
    EXPECT_GT(size.x, 0);
}

}  // namespace
}  // namespace setup_test
