// Ending the game and setting the objective from a script.

#include "play/GraphActions/Vor/GameFlowActions.h"
#include "engine/ui/UIEventTrigger.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "tests/play/GraphActions/GameMachines.h"

namespace actions_test {
namespace {

// A machine with one action ends the game or sets the objective, and the tests read the result
// from the static game state: the stored cutscenes, the game-over flag, the current objective and
// the message log. The fields are changed between restarts of the same machine, so the order of
// the steps within a test matters. The last test answers the real pop-up through its Next button.
class FlowActionsTest : public GameMachines {};

TEST_F(FlowActionsTest, SetGameOverForAManualQuitOnlyKeepsTheCutscene) {
    auto& quit = NewMachine({});
    auto* over = Add<SetGameOver>(quit);
    over->EndCutscene = Cutscene::GHO_BadEnding;
    // With this flag the action only stores the cutscene as the one for a lost scenario and
    // finishes; the game goes on, although IsVictory is set.
    over->IsForManualQuit = true;
    over->IsVictory = false;
    quit.Start();
    EXPECT_EQ(Vor_InGameMenuManager::LoseScenarioCutscene, Cutscene::GHO_BadEnding);
    EXPECT_FALSE(GameController::IsGameOver());
    EXPECT_EQ(quit.activeStateName(), "Finished");

    over->IsForManualQuit = false;
    over->IsVictory = {};  // unset: nothing ends
    quit.Restart();
    EXPECT_FALSE(GameController::IsGameOver());
    // The run that ends the game comes last, as the checks before it need a game still going on.
    over->IsVictory = true;
    quit.Restart();
    EXPECT_TRUE(GameController::IsGameOver());
}

TEST_F(FlowActionsTest, AnObjectiveNotShownSendsNoNext) {
    auto& machine = NewMachine({"NEXT"});
    auto* objective = Add<SetGameObjective>(machine);
    objective->Objective = LocalizationPacket("OBJECTIVE_FIND_THE_LEDGER");
    objective->WinCutscene = Cutscene::GHO_GoodEnding;
    machine.Start();
    // With no message there is nothing to answer: the action finishes at once, and the NEXT event
    // that would lead to the other state is not sent.
    EXPECT_EQ(machine.activeStateName(), "Finished");
    ASSERT_NE(GameController::CurrentObjective(), nullptr);
    EXPECT_EQ(GameController::CurrentObjective()->Key, "OBJECTIVE_FIND_THE_LEDGER");
    EXPECT_EQ(GameController::CurrentWinCutscene(), Cutscene::GHO_GoodEnding);
    EXPECT_FALSE(MessageViewManager::IsVisible());

    objective->WinConditionEnabled = true;
    objective->WinCutscene = Cutscene::INVALID;
    // ErrorCheck judges the fields as they stand, so the machine need not run again with this bad
    // pairing.
    EXPECT_EQ(objective->ErrorCheck(), "Objective has WinCondition, with no WinCutscene");
    EXPECT_EQ(SetGameOver().ErrorCheck(), "EndCutscene is Invalid");
}

TEST_F(FlowActionsTest, AShownObjectiveGoesOnWithNextAndIsNeitherLoggedNorFaded) {
    auto& machine = NewMachine({"NEXT"});
    auto* objective = Add<SetGameObjective>(machine);
    objective->Objective = LocalizationPacket("OBJECTIVE_FIND_THE_LEDGER");
    objective->ShowMessage = true;
    machine.Start();
    EXPECT_EQ(machine.activeStateName(), "Test");
    ASSERT_TRUE(MessageViewManager::IsVisible());
    // Counted while the message is up, so the comparison at the end covers what Next itself might
    // log.
    const int logged = Qor::Common::MasterMessageCache::GetMessageCount(GameData::Round());

    world.StepSeconds(0.6);  // Next takes taps half a second after the message appears
    Vor_MessagePopup* popup = engine::FindObjectOfType<MessageViewManager>()->_messagePopup.get();
    // The click handler is called directly. No step follows before the checks, so both the move to
    // NEXT and the hiding must happen within this call.
    popup->_buttonController->_buttonNext->GetComponent<engine::ui::UIEventTrigger>()->onClick.Invoke();
    EXPECT_EQ(machine.activeStateName(), "NEXT");
    EXPECT_FALSE(MessageViewManager::IsVisible());
    EXPECT_EQ(Qor::Common::MasterMessageCache::GetMessageCount(GameData::Round()), logged);
}

}  // namespace
}  // namespace actions_test
