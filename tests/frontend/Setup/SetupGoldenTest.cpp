// Golden pictures of the new-game wizard, drawn offscreen by SDL's software renderer on the fixed
// clock, from a small database with the sample pictures: the scenario page on a locked and on a
// playable scenario, the grid sorted by difficulty, the investigator page with two picked, and the
// dealt starting items. VOR_UPDATE_GOLDEN=1 writes them again after a change meant to alter them.

#include <filesystem>

#include "tests/frontend/Setup/SetupWorld.h"
#include "tests/support/Golden.h"

namespace setup_test {
namespace {

// Each picture is taken through one offscreen renderer that SetUp makes and TearDown releases. The
// three tests share the database built here, so a change to a record or a title can alter all four
// pictures.
class SetupGolden : public SetupWorld {
protected:
    void SetUp() override {
        // The software renderer is bound to the host's headless world at 960 by 540. A failed
        // assertion in SetUp makes GoogleTest skip the test body, so no picture is compared
        // without a working renderer.
        offscreen = std::make_unique<vor_test::OffscreenRender>(host.headless().world(), glm::ivec2{960, 540});
        ASSERT_TRUE(offscreen->error.empty()) << offscreen->error;
        DatabaseRec db;
        const std::vector<std::string> investigators{"Investigator_MaraVell", "Investigator_OtisBramble",
                                                     "Investigator_JuneHollis", "Investigator_EzraKnott"};
        db.investigators = investigators;
        db.items = {{.name = "Item_Lantern", .image = "Textures/Items/Item_Lantern"},
                    {.name = "Item_PruningHook", .image = "Textures/Items/Item_PruningHook"},
                    {.name = "Item_WardOfAsh", .type = "Spell", .image = "Textures/Items/Item_WardOfAsh"},
                    {.name = "Item_OrchardLedger", .type = "Unique", .image = "Textures/Items/Item_OrchardLedger"}};
        // QUV20 holds every investigator and item, while QUV06 is an empty product that exists to
        // be required. Nothing here marks QUV06 as owned, which is what locks Sc_Fen.
        db.products = {{.code = "QUV20", .investigators = investigators,
                        .items = {"Item_Lantern", "Item_PruningHook", "Item_WardOfAsh", "Item_OrchardLedger"}},
                       {.code = "QUV06"}};
        // The difficulties 2, 4 and 5 all differ, so the sorted grid picture never depends on how
        // ties are broken. Sc_Orchard lists the four starting items that the last picture shows
        // dealt.
        db.scenarios = {{.name = "Sc_Orchard", .difficulty = 2, .minDuration = 60, .maxDuration = 90,
                         .variants = {{.name = "Orchard_v1"}},
                         .itemsToSpawn = {"Item_Lantern", "Item_OrchardLedger", "Item_WardOfAsh", "Item_PruningHook"},
                         .clueTokens = 3},
                        {.name = "Sc_Fen", .difficulty = 4, .minDuration = 90, .maxDuration = 120,
                         .variants = {{.name = "Fen_v1", .requires_ = {"Product_QUV06"}}}},
                        {.name = "Sc_Mill", .difficulty = 5, .minDuration = 45, .maxDuration = 60,
                         .variants = {{.name = "Mill_v1"}}}};
        Start(db);
        Titles({{"Sc_Orchard", "The Greyhallow Orchard"}, {"Sc_Fen", "The Drowned Fen"}, {"Sc_Mill", "The Cider Mill"},
                {"QUV06", "Hollow Fen"}, {"Investigator_MaraVell", "Mara Vell"},
                {"Investigator_OtisBramble", "Otis Bramble"}, {"Investigator_JuneHollis", "June Hollis"},
                {"Investigator_EzraKnott", "Ezra Knott"}, {"Item_Lantern", "Storm Lantern"},
                {"Item_PruningHook", "Pruning Hook"}, {"Item_WardOfAsh", "Ward of Ash"},
                {"Item_OrchardLedger", "Orchard Ledger"}});
        // The titles are loaded before the view is shown, so its first frame already has the names
        // to draw.
        Open();
    }
    // GoogleTest calls this even when SetUp failed part way. Resetting an empty pointer is
    // harmless then, and a live renderer goes while the world it draws is still there.
    void TearDown() override { offscreen.reset(); }
    // Runs one more frame, captures it and compares it with golden/<name>.png under the test data,
    // so "setup_scenario_locked" is held against golden/setup_scenario_locked.png. A failed
    // capture ends this helper, not the test that called it.
    void Shoot(const char* name) {
        host.Step();
        auto image = offscreen->render->Capture();
        ASSERT_TRUE(image) << image.error().message;
        vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / (std::string(name) + ".png"));
    }

    std::unique_ptr<vor_test::OffscreenRender> offscreen;
};

TEST_F(SetupGolden, TheScenarioPageLockedThenPlayable) {
    StepSeconds(0.5);
    // The page moves below are relative, so the starting scenario is pinned first. One page back
    // is the locked scenario, two pages back the playable one.
    ASSERT_EQ(scenarioPage->SelectedScenario()->name(), "Sc_Mill");
    scenarioPage->PagePrev();
    StepSeconds(0.5);
    Shoot("setup_scenario_locked");
    scenarioPage->PagePrev();
    StepSeconds(0.5);
    Shoot("setup_scenario_available");
}

TEST_F(SetupGolden, TheGridSortedByDifficulty) {
    grid->Show();
    StepSeconds(0.5);
    grid->FilterPopupList->setValue("UI_SORT_DIFFICULTY_HIGH");
    StepSeconds(0.5);
    // Confirms that the text key really switched the sort before the picture is taken. High first
    // means Sc_Mill (5), Sc_Fen (4), Sc_Orchard (2).
    ASSERT_EQ(grid->CurSort(), SortFilter::DifficultyHighFirst);
    Shoot("setup_grid_difficulty");
}

TEST_F(SetupGolden, TheInvestigatorPageWithTwoPickedThenTheDealtCards) {
    // Two pages back leaves the locked scenario behind, so the wizard goes on with one that can be
    // played.
    scenarioPage->PagePrev();
    scenarioPage->PagePrev();
    wizard->ContinueFromScenario();
    StepSeconds(2.0);
    Portrait("Investigator_JuneHollis")->OnClicked();
    Portrait("Investigator_MaraVell")->OnClicked();
    StepSeconds(0.5);
    Shoot("setup_investigators_two");
    wizard->ContinueFromInvestigator();
    StepSeconds(5.0);
    // Five seconds are allowed for the deal. An enabled Continue button is the sign that the page
    // has got far enough for its picture.
    ASSERT_TRUE(itemsPage->ContinueButton->isEnabled());
    Shoot("setup_starting_items");
}

}  // namespace
}  // namespace setup_test
