// The new-game road through the title scene on the sample content: New Game opens the wizard on
// the sample scenario, two investigators and Next give the session record and the dealt cards, and
// the cards' Continue leads to the loading screen; a new wizard run after going back to the title
// starts with an empty party.

#include "frontend/Setup/InvestigatorPartySlot.h"
#include "frontend/Setup/InvestigatorSelectionManager.h"
#include "frontend/Setup/InvestigatorSelectionSlot.h"
#include "frontend/Setup/ScenarioSelectionController.h"
#include "frontend/Setup/SetupStartingItems.h"
#include "frontend/Setup/SetupViewController.h"
#include "session/Models/Scenario.h"
#include "tests/frontend/TitleScreen/TitleWorld.h"

namespace title_test {
namespace {

using Qor::Vor::InvestigatorSelectionManager;
using Qor::Vor::SetupViewController;

class SetupRoad : public TitleWorld {
protected:
    void SetUp() override { ServeSampleBundles(); }
    void OpenWizard() {
        ReachMainMenu();
        menu->OnButtonNewGameClicked();
        Run(1.5);
        ASSERT_TRUE(Active("Menu Root/UI Root/Setup View"));
        wizard = engine::FindObjectOfType<SetupViewController>(true);
        ASSERT_NE(wizard, nullptr);
        page = wizard->PanelInvestigatorSelect.get();
    }
    void PickTwo() {
        wizard->ContinueFromScenario();
        Run(2.0);
        ASSERT_EQ(page->selectionInvestigators().size(), 4u) << "the sample core box's four";
        page->selectionInvestigators()[2]->OnClicked();
        page->selectionInvestigators()[0]->OnClicked();
    }
    SetupViewController* wizard = nullptr;
    InvestigatorSelectionManager* page = nullptr;
};

TEST_F(SetupRoad, NewGameTwoInvestigatorsAndTheCardsLeadToTheLoadingScreen) {
    OpenWizard();
    const VorDatabase* db = VorDBManager::DB();
    Scenario* greyhallow = db->GetScenario(1);
    EXPECT_EQ(wizard->PanelScenarioSelect->SelectedScenario(), greyhallow);
    PickTwo();
    const std::vector<InvestigatorModel*> party{page->selectionInvestigators()[2]->Model(),
                                                page->selectionInvestigators()[0]->Model()};
    wizard->ContinueFromInvestigator();
    Run(1.5);
    ASSERT_TRUE(GameData::IsInitialized());
    EXPECT_EQ(GameData::Scenario(), greyhallow);
    EXPECT_EQ(GameData::PlayerCount(), 2);
    EXPECT_EQ(GameData::Round(), 1);
    EXPECT_EQ(GameData::GetGameData()->VariantName, "Greyhallow_v1");
    EXPECT_EQ(GameData::GetGameData()->Investigators, party);
    Qor::Vor::SetupStartingItems* items = wizard->PanelStartingItems.get();
    ASSERT_TRUE(StepUntil([&] { return items->ContinueButton->isEnabled(); }));
    EXPECT_FALSE(items->cards()->empty());
    // The cards' Continue: the loading screen of that session.
    wizard->TransitionToLoadingScreen();
    ASSERT_TRUE(StepUntil([this] { return transitions->loadingCompleted(); }));
    EXPECT_NE(engine::SceneManager::GetSceneByName("Greyhallow_v1"), nullptr);
}

TEST_F(SetupRoad, ANewWizardRunStartsWithAnEmptyParty) {
    OpenWizard();
    PickTwo();
    ASSERT_TRUE(page->ButtonNext->isEnabled());
    wizard->BackFromInvestigator();
    Run(2.0);
    transitions->TransitionToTitle();
    Run(1.5);
    ASSERT_TRUE(Active("Menu Root/UI Root/Title View"));
    menu->OnButtonNewGameClicked();
    Run(1.5);
    for (const auto& slot : page->PartyInvestigators) EXPECT_FALSE(slot->isSelected());
    EXPECT_EQ(page->curNumSelected(), 0);
    EXPECT_FALSE(page->ButtonNext->isEnabled());
}

}  // namespace
}  // namespace title_test
