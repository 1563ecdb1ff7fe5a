// The in-game menu: what each confirmation does, the save button's state, the message-log page
// and Resume, the lose ending's reset, and the objective.

#include <gtest/gtest.h>

#include <filesystem>

#include "session/Models/LocalizationPacket.h"
#include "tests/session/Vor/GameView/GameViewFixture.h"

namespace vortest {
namespace {

using Type = Vor_InGameMenuManager::ConfirmationType;

// Fixture for the menu tests: its helpers cover the two files that make up a save and the opening
// of the menu on one question. The tests press the menu's button methods directly, then read its
// public widgets and the game state.
class InGameMenuTest : public GameViewFixture {
protected:
    // True as soon as one of the two files exists, so a false answer proves that both are gone,
    // while a true one does not prove that both are there.
    static bool SaveFilesExist() {
        return std::filesystem::exists(GameData::GameDataPath()) ||
               std::filesystem::exists(Qor::Common::GameSerializer::kFilePath());
    }
    // One byte is enough for the game data file, because the tests that use this helper check only
    // whether the files exist and never load them.
    static void WriteSave() {
        WriteSaveFile();
        WriteFile(GameData::GameDataPath(), {1});
    }
    /// Opens the menu on the confirmation of `type` through its button.
    static void Ask(Vor_InGameMenuManager* menu, void (Vor_InGameMenuManager::*button)()) {
        // The menu is opened anew before each button, since an earlier confirmation may have left
        // it hidden or on another page.
        menu->ShowMenu();
        (menu->*button)();
    }
};

TEST_F(InGameMenuTest, EachConfirmationShowsItsQuestionAndDoesItsWork) {
    StartController();
    Vor_InGameMenuManager* menu = MakeMenu();
    EXPECT_FALSE(menu->gameObject()->activeSelf()) << "hidden once initialised";

    // Save and quit, refused while a message shows; otherwise its question with the confirm caption.
    ShowMessage();
    // INVALID is the value for no question pending. The refused button must leave it so and must
    // keep the main page open.
    Ask(menu, &Vor_InGameMenuManager::QuitScenarioClicked);
    EXPECT_EQ(menu->currentConfirmation(), Type::INVALID);
    EXPECT_TRUE(menu->MainMenu->activeSelf());
    MessageViewManager::Hide();
    Ask(menu, &Vor_InGameMenuManager::QuitScenarioClicked);
    EXPECT_EQ(menu->currentConfirmation(), Type::QuitScenario);
    EXPECT_EQ(menu->ConfirmationMessage->text(), "Really quit?");
    EXPECT_EQ(menu->LabelConfirmationDialogConfirm->text(), "Yes");
    EXPECT_FALSE(menu->MainMenu->activeSelf());
    EXPECT_TRUE(menu->ConfirmationDialogue->activeSelf());
    // Outside the Investigator phase, the quit saves nothing.
    menu->ConfirmationConfirm();
    // No phase has been ended since StartController, so the game is still in Setup and the
    // confirmed quit must leave neither file behind.
    EXPECT_FALSE(SaveFilesExist());

    // A cancel goes back to the main page and forgets the question.
    Ask(menu, &Vor_InGameMenuManager::LoseScenarioClicked);
    EXPECT_EQ(menu->LabelConfirmationDialogConfirm->text(), "End it");
    menu->ConfirmationCancel();
    EXPECT_EQ(menu->currentConfirmation(), Type::INVALID);
    EXPECT_TRUE(menu->MainMenu->activeSelf());
    EXPECT_FALSE(menu->ConfirmationDialogue->activeSelf());

    // The fire: the scripts' flag is set and the menu hides after its fade.
    Ask(menu, &Vor_InGameMenuManager::OnButtonSetFireClicked);
    EXPECT_EQ(menu->ConfirmationMessage->text(), "Really burning?");
    menu->ConfirmationConfirm();
    // The same fact is read in two ways, through the game data and as the global flag that the
    // machines look up by name, and the confirmation has to reach both.
    EXPECT_TRUE(GameData::IsFireBurning());
    EXPECT_TRUE(Vor_Globals::CheckFsmGlobalFlag("FEATURE/FIRE"));
    // The menu's object is deactivated only once the fade has run, so the world is stepped 0.4
    // seconds before the check.
    world.StepSeconds(0.4);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

TEST_F(InGameMenuTest, SaveAndQuitSavesOnlyInTheInvestigatorPhase) {
    StartController();
    Vor_InGameMenuManager* menu = MakeMenu();
    // One phase end takes the game from Setup to Investigator, the phase in which the confirmed
    // quit writes the game data file.
    GameController::EndCurrentPhase(false);  // Investigator
    Ask(menu, &Vor_InGameMenuManager::QuitScenarioClicked);
    menu->ConfirmationConfirm();
    EXPECT_TRUE(std::filesystem::exists(GameData::GameDataPath()));
}

TEST_F(InGameMenuTest, EndingTheGameOrLosingDeletesTheSave) {
    StartController();
    Vor_InGameMenuManager* menu = MakeMenu();
    // Both buttons share one body through member function pointers. The save is written again in
    // each pass because the pass before has deleted it, and the loss comes last so that the check
    // after the loop sees the state it leaves.
    for (auto button : {&Vor_InGameMenuManager::GameOverClicked, &Vor_InGameMenuManager::LoseScenarioClicked}) {
        WriteSave();
        // Without this check the later one for deletion would also pass if no file had been
        // written in the first place.
        ASSERT_TRUE(SaveFilesExist());
        Ask(menu, button);
        EXPECT_EQ(menu->LabelConfirmationDialogConfirm->text(), "End it");
        menu->ConfirmationConfirm();
        EXPECT_FALSE(SaveFilesExist());
    }
    EXPECT_TRUE(GameController::IsGameOver()) << "the loss ended the game";
}

TEST_F(InGameMenuTest, TheSaveButtonIsEnabledExactlyWhenSavingIsPossible) {
    StartController();
    Vor_InGameMenuManager* menu = MakeMenu();
    // The rows build on each other, because the phase carries over from one to the next: the first
    // stays in Setup, the second ends it and reaches Investigator, the third keeps that phase and
    // adds a message, and the fourth ends it and reaches Mythos. Reordering or inserting rows
    // changes what the later ones test.
    struct Case {
        const char* what;
        bool nextPhase;  ///< end the phase before opening the menu
        bool message;
        bool enabled;
    };
    const Case cases[] = {{"Setup", false, false, false},
                          {"Investigator", true, false, true},
                          {"Investigator with a message", false, true, false},
                          {"Mythos", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.nextPhase) GameController::EndCurrentPhase(false);
        if (c.message) {
            ShowMessage();
        } else {
            // This also clears the message of the third row, so that in the Mythos row the phase
            // alone accounts for the disabled button.
            MessageViewManager::Hide();
        }
        menu->ShowMenu();
        EXPECT_EQ(menu->ButtonSaveAndQuit->isEnabled(), c.enabled);
    }
}

TEST_F(InGameMenuTest, ResumeIsIgnoredOnTheMessageLogPage) {
    StartController();
    Vor_InGameMenuManager* menu = MakeMenu();
    // The round is set before the log opens, so a selected turn of 3 shows that the log opens at
    // the current round.
    GameData::SetRound(3, false);
    menu->ShowMenu();
    menu->MessageLogClicked();
    EXPECT_TRUE(menu->MessageLog->IsVisible());
    EXPECT_EQ(menu->MessageLog->SelectedTurn(), 3);
    EXPECT_FALSE(menu->MainMenu->activeSelf());
    // The wait after this call is as long as the one that lets the menu hide at the end of the
    // test. A menu still active after it has therefore ignored Resume and is not merely fading.
    menu->ResumeClicked();
    world.StepSeconds(0.4);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    menu->MessageLogClose();
    EXPECT_TRUE(menu->MainMenu->activeSelf());
    EXPECT_FALSE(menu->MessageLog->IsVisible());
    menu->ResumeClicked();
    world.StepSeconds(0.4);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

TEST_F(InGameMenuTest, TheLoseEndingIsResetWhenTheMenuInitialisesAndChangedOnlyOnceItHas) {
    // The field is static and outlives a menu, so the test gives it a known value first instead of
    // relying on what an earlier test left.
    Vor_InGameMenuManager::LoseScenarioCutscene = Cutscene::All_InvestigatorDeath;
    Vor_InGameMenuManager::ChangeLoseScenarioCutscene(Cutscene::GHO_BadEnding);  // no menu: nothing
    EXPECT_EQ(Vor_InGameMenuManager::LoseScenarioCutscene, Cutscene::All_InvestigatorDeath);
    Vor_InGameMenuManager::LoseScenarioCutscene = Cutscene::GHO_BadEnding;  // from an earlier game
    Vor_InGameMenuManager* menu = MakeMenu();
    EXPECT_EQ(Vor_InGameMenuManager::LoseScenarioCutscene, Cutscene::All_InvestigatorDeath);
    Vor_InGameMenuManager::ChangeLoseScenarioCutscene(Cutscene::GHO_BadEnding);
    EXPECT_EQ(Vor_InGameMenuManager::LoseScenarioCutscene, Cutscene::GHO_BadEnding);

    // The objective follows the controller's.
    auto* objective = Child("Objective", menu->gameObject());
    objective->AddComponent<engine::ui::UILabel>();
    menu->LabelObjectiveDescription = objective->AddComponent<Qor::Common::LocalizedTextWidget>();
    StartController();
    // The packet carries a key and not the text itself: UI_CONFIRM comes out as "Yes", the caption
    // that the quit question also shows on its confirm button.
    GameController::SetCurrentObjective(std::make_shared<LocalizationPacket>("UI_CONFIRM"));
    EXPECT_EQ(menu->LabelObjectiveDescription->label()->text(), "Yes");
}

}  // namespace
}  // namespace vortest
