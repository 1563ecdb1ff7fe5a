// The wizard's hand-over on small databases: the session record made from the chosen scenario,
// the drawn variant and the party in slot order; each failure logged, with no record, the blocker
// lowered and the investigator page given back; and the starting-items page: the cards in order,
// Continue on the fixed clock, a second generation from the whole collection, and no items at all.

#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "session/Vor/GameData.h"
#include "tests/frontend/Setup/SetupWorld.h"

namespace setup_test {
namespace {

// Carries the wizard from the scenario page through two picks to Next. The tests then step the
// clock themselves, because the hand-over runs on after Next returns.
class HandOver : public SetupWorld {
protected:
    ~HandOver() override {
        // The session record is static: a test never hands its session to the next.
        if (GameData::IsInitialized() && !GameData::InstanceExists()) {
            // With a session but no component left to end it, a temporary one is created just to
            // be destroyed, which clears the static record.
            auto* holder = engine::GameObject::Create("Session end")->AddComponent<GameData>();
            engine::DestroyImmediate(holder->gameObject());
        }
    }
    /// Through the scenario page to the investigator page, two investigators picked, Next.
    void PickTwoAndGoOn() {
        wizard->ContinueFromScenario();
        StepSeconds(2.0);
        ASSERT_TRUE(investigatorPage->gameObject()->activeSelf());
        // B is picked before A, so slot order differs from name order and a sorted party would be
        // noticed.
        Portrait("Inv_B")->OnClicked();
        Portrait("Inv_A")->OnClicked();
        wizard->ContinueFromInvestigator();
    }
    bool ContinueEnabled() const { return itemsPage->ContinueButton->isEnabled(); }
};

TEST_F(HandOver, TheRecordHoldsTheScenarioTheDrawnVariantAndThePartyInSlotOrder) {
    // Three investigators exist and two are picked, so a record built from the whole database
    // would show a wrong count.
    Start(CoreWith({"Inv_A", "Inv_B", "Inv_C"}));
    Open();
    PickTwoAndGoOn();
    // The blocker is up as soon as Next is handled and must be down again once the record is made,
    // 1.2 seconds later.
    EXPECT_TRUE(wizard->BlockInput->activeSelf());
    StepSeconds(1.2);
    ASSERT_TRUE(GameData::IsInitialized());
    const auto record = GameData::GetGameData();
    EXPECT_EQ(record->GameScenario, ScenarioNamed("Sc_Open"));
    EXPECT_EQ(record->ScenarioId, ScenarioNamed("Sc_Open")->Id());
    EXPECT_EQ(record->GameVariant->SceneName(), "Open_v1");
    EXPECT_EQ(record->VariantName, "Open_v1");
    EXPECT_EQ(record->Round, 1);
    ASSERT_EQ(record->Investigators.size(), 2u);
    EXPECT_EQ(record->Investigators[0]->name(), "Inv_B");
    EXPECT_EQ(record->Investigators[1]->name(), "Inv_A");
    EXPECT_EQ(GameData::PlayerCount(), 2);
    EXPECT_FALSE(wizard->BlockInput->activeSelf());
    EXPECT_TRUE(Shown(itemsPage->gameObject()));
    EXPECT_EQ(wizard->SelectedVariant, nullptr) << "the draw is not kept";
}

struct Failure {
    const char* what;
    std::string log;
};

// Runs one body for each failure. The text in "what" names the case and also selects the damage
// done to the database or the page, so it must match the strings compared in the test.
class HandOverFailure : public HandOver, public ::testing::WithParamInterface<Failure> {};

TEST_P(HandOverFailure, IsLoggedSetsNoRecordAndGivesTheInvestigatorPageBack) {
    const std::string what = GetParam().what;
    DatabaseRec db = CoreWith({"Inv_A", "Inv_B"});
    // The product exists but is not given to the user, so a variant that requires it cannot be
    // drawn.
    db.products.push_back({.code = "QUV06"});
    if (what == "no possible variant")
        db.scenarios = {{.name = "Sc_Locked", .variants = {{.name = "v", .requires_ = {"Product_QUV06"}}}}};
    if (what == "no scenario") db.scenarios.clear();
    Start(db);
    Open();
    PickTwoAndGoOn();
    // Emptied after Next and before the clock moves: the picks are made normally and the fault is
    // met by the hand-over itself.
    if (what == "no party slots") investigatorPage->PartyInvestigators.clear();
    StepSeconds(1.2);
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, GetParam().log)) << GetParam().log;
    EXPECT_FALSE(GameData::IsInitialized());
    EXPECT_FALSE(wizard->BlockInput->activeSelf());
    // The record and the blocker are settled by now; the page needs this further time to come back
    // into view.
    StepSeconds(1.2);
    EXPECT_TRUE(Shown(investigatorPage->gameObject()));
    EXPECT_TRUE(investigatorPage->ButtonBack->isEnabled()) << "the player can go back";
}

INSTANTIATE_TEST_SUITE_P(Cases, HandOverFailure,
                         ::testing::Values(Failure{"no scenario", "Null scenario selected"},
                                           Failure{"no possible variant",
                                                   "Null variant selected for scenario: Sc_Locked (Scenario)"},
                                           Failure{"no party slots", "Investigator Panel: Party Investigators invalid"}));

class StartingItems : public HandOver {
protected:
    // Relic and Ward are fixed items of the scenario, while Rope and Axe are left for the random
    // draw. Drawing two out of two makes the result certain: 2 fixed + 2 drawn = 4 cards, whatever
    // the random order.
    static DatabaseRec WithItems(int randomDraws) {
        DatabaseRec db = CoreWith({"Inv_A", "Inv_B"}, {{.name = "Relic", .type = "Unique"},
                                                       {.name = "Rope"},
                                                       {.name = "Axe"},
                                                       {.name = "Ward", .type = "Spell"}});
        db.scenarios[0].itemsToSpawn = {"Relic", "Ward"};
        db.scenarios[0].randomCommonItems = randomDraws;
        return db;
    }
    /// Card names and their title frames, in order.
    std::vector<std::string> Cards() const {
        std::vector<std::string> out;
        for (const auto& card : *itemsPage->cards())
            out.push_back(card->LabelTitle->text() + "/" + card->LabelFrame->spriteName());
        return out;
    }
};

// The expected order is common, spell, unique, and by name within a type: Axe comes before Rope
// although the database lists Rope first. The second part times how long Continue stays off while
// the cards are dealt.
TEST_F(StartingItems, CardsComeByTypeAndNameAndContinueAfterTheDeal) {
    Start(WithItems(2));
    Titles({{"Relic", "Relic"}, {"Rope", "Rope"}, {"Axe", "Axe"}, {"Ward", "Ward"}});
    Open();
    PickTwoAndGoOn();
    StepSeconds(1.0);
    ASSERT_TRUE(itemsPage->cards());
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Axe/CommonTitle", "Rope/CommonTitle", "Ward/SpellTitle", "Relic/UniqueTitle"}));
    // From the show routine's start: 0.8 s, 0.15 s a card, 0.75 s, each wait give or take a frame.
    EXPECT_FALSE(ContinueEnabled());
    const double start = engine::Time::time();
    while (!ContinueEnabled() && engine::Time::time() < start + 10) host.Step();
    // For four cards this is 0.8 + 0.6 + 0.75 = 2.15 seconds.
    const double expected = 0.8 + 4 * 0.15 + 0.75;
    // The margin is seven frames of a sixtieth of a second, about 0.12 seconds, and a trifle for
    // rounding.
    EXPECT_NEAR(engine::Time::time() - start, expected, (4 + 3) / 60.0 + 1e-6);
    EXPECT_EQ(itemsPage->StartingClueTokens->text(), engine::ui::Localization::FormatArgs("SETUP_STARTING_CLUETOKEN", 2));
    for (const auto& card : *itemsPage->cards()) EXPECT_EQ(card->ItemImage->alpha(), 1.0f);
}

// The page is filled directly, without the wizard's hand-over. Each generation uses up both common
// items, so if the first kept them, the second would find just the two fixed ones and hold 2
// instead of 4.
TEST_F(StartingItems, ASecondGenerationDrawsFromTheWholeCollectionAgain) {
    Start(WithItems(2));
    Open();
    Scenario* scenario = ScenarioNamed("Sc_Open");
    const std::vector<InvestigatorModel*> party{database->Find<InvestigatorModel>("Inv_A")};
    itemsPage->Initialize(scenario, party);
    EXPECT_EQ(itemsPage->items().size(), 4u);
    itemsPage->Initialize(scenario, party);
    EXPECT_EQ(itemsPage->items().size(), 4u) << "the two common items are free again";
    EXPECT_EQ(itemsPage->cards()->size(), 4u) << "the old cards went";
}

// An empty deal still has to run to its end, or Continue would stay off and the player would be
// stuck on the page.
TEST_F(StartingItems, NoItemsStillEnableContinue) {
    Start(CoreWith({"Inv_A", "Inv_B"}));
    Open();
    PickTwoAndGoOn();
    StepSeconds(1.0);
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "No starting items for scenario: Sc_Open (Scenario)"));
    // The error comes when the items are generated; the message about the empty list and the
    // enabled button come later, from the show routine.
    StepSeconds(2.0);
    EXPECT_TRUE(host.log().Has(engine::LogType::Log, "Item List is EMPTY"));
    // The list of cards must exist and be empty, which differs from a list that was never made.
    ASSERT_TRUE(itemsPage->cards());
    EXPECT_TRUE(itemsPage->cards()->empty());
    EXPECT_TRUE(ContinueEnabled());
}

}  // namespace
}  // namespace setup_test
