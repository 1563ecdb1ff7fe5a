// The sample scenario's story in the headless world: a Mythos phase through the mythos manager's
// machine, and where the runs through vor do not go: the third night's end loses the game, and a
// puzzle given up keeps its guesses across a save.

#include <string>

#include "engine/fsm/Globals.h"
#include "engine/fsm/MachineComponent.h"
#include "play/GraphActions/Vor/ExecuteMythosEvents.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Models/MythosEventModel.h"
#include "engine/ui/UIEventTrigger.h"
#include "framework/GameView/GameViewButton.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/GameView/Popups/Vor_MessageButtonController.h"
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "puzzles/CodePuzzle/CodePuzzleView.h"
#include "puzzles/Host/PuzzleViewController.h"
#include "session/GameController.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "tests/session/Vor/Serialization/GameSaveWorld.h"

namespace story_test {
namespace {

using Qor::Common::GameViewButton;

class GreyhallowStoryTest : public gamesave_test::GameSaveWorld {
protected:
    /// The message asking now: the central pop-up, else a drawer's own message view.
    static Vor_MessagePopup* Asking() {
        if (MessageViewManager::IsVisible()) return engine::FindObjectOfType<MessageViewManager>()->_messagePopup.get();
        if (Vor_MessagePopup* view = DrawerAsking<Vor_MonsterMenuViewManager>()) return view;
        return DrawerAsking<Vor_ItemMenuViewManager>();
    }
    template <class Drawer>
    static Vor_MessagePopup* DrawerAsking() {
        auto* drawer = Drawer::Live();
        Vor_MessagePopup* view = drawer ? drawer->MessageView.get() : nullptr;
        return view && view->IsVisible() ? view : nullptr;
    }
    static bool Shown(const engine::Ref<GameViewButton>& button) { return button && button->gameObject()->activeInHierarchy(); }
    static void Tap(const engine::Ref<GameViewButton>& button) {
        ASSERT_TRUE(Shown(button));
        button->GetComponent<engine::ui::UIEventTrigger>()->onClick.Invoke();
    }
    /// Taps Next (or the confirm button, or the first choice) of the message asking now, then
    /// lets its hide and its event go by.
    void Answer() {
        // A message at a node appears once the board camera has brought the node behind its icon
        // (a second), and takes taps half a second later.
        world.StepSeconds(1.6);
        Vor_MessagePopup* popup = Asking();
        ASSERT_NE(popup, nullptr) << "no message asks";
        Vor_MessageButtonController& buttons = *popup->_buttonController;
        if (Shown(buttons._buttonNext)) Tap(buttons._buttonNext);
        else if (Shown(buttons._buttonConfirm)) Tap(buttons._buttonConfirm);
        else if (Shown(buttons._buttonConfirmChallenge)) Tap(buttons._buttonConfirmChallenge);
        else Tap(buttons._linkedButtons.at(0));
        world.StepSeconds(0.6);
    }
    static engine::fsm::Machine& MachineOf(const std::string& path) {
        auto* component = At<engine::fsm::MachineComponent>(path);
        EXPECT_NE(component, nullptr) << path;
        return component->machine();
    }
    /// A tap on a board node in the Investigator phase.
    void Tap(const char* node) {
        MachineOf(std::string("Map/Nodes/") + node).SendEvent("NODE CLICKED");
        world.Step(2);
    }
    /// A new game through the story's opening (Wren's greeting, the objective) into round 1.
    void BeginStory() {
        StartGame(Session(false));
        Answer();
        Answer();
        world.Step(2);
        ASSERT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
        ASSERT_EQ(GameData::Round(), 1);
    }
    /// Ends the Investigator phase and answers every message of the Mythos phase (its events, the
    /// monsters' attacks, the horror step's reminder) until the horror step waits; then ends the
    /// Mythos phase too.
    void PlayMythosPhase() {
        GameController::EndCurrentPhase(true);
        world.StepSeconds(1.5);  // the mythos manager hears of the phase's end a second later
        engine::fsm::Machine& mythos = MachineOf("Mythos");
        for (int i = 0; i < 40 && mythos.activeStateName() != "HorrorStep"; ++i) {
            if (Asking()) Answer();
            else world.StepSeconds(0.2);
        }
        ASSERT_EQ(mythos.activeStateName(), "HorrorStep");
        GameController::EndCurrentPhase(true);
        world.StepSeconds(1.5);
    }
};

TEST_F(GreyhallowStoryTest, AMythosPhaseRunsTheStoryEventTheDrawnEventTheMonsterTurnAndTheHorrorStep) {
    BeginStory();
    engine::fsm::Machine& mythos = MachineOf("Mythos");
    MythosEventDeckManager* deck = Vor_MythosManager::Instance()->MythosDeck.get();
    const int unspent = GameData::UnspentThreat();

    GameController::EndCurrentPhase(true);
    world.StepSeconds(1.5);
    ASSERT_NE(Asking(), nullptr);
    EXPECT_EQ(Asking()->ShownKey(), "GHO_EVENT_BELL") << "the story's event first: it was queued at the start";
    Answer();
    ASSERT_EQ(deck->GetDiscardCards().size(), 1u);
    const MythosEventModel* drawn = deck->GetDiscardCards().front();
    EXPECT_EQ(GameData::UnspentThreat(), unspent - drawn->ThreatCost);
    ASSERT_NE(Asking(), nullptr) << "the drawn event speaks";
    Answer();
    // The monster turn: the scarecrow by the gate attacks in the monster drawer.
    ASSERT_NE(DrawerAsking<Vor_MonsterMenuViewManager>(), nullptr);
    EXPECT_EQ(Asking()->ShownKey(), "GHO_SCARECROW_ATTACK");
    Answer();
    world.StepSeconds(0.5);
    ASSERT_NE(Asking(), nullptr);
    EXPECT_EQ(Asking()->ShownKey(), "GHO_HORROR_STEP");
    Answer();
    EXPECT_EQ(mythos.activeStateName(), "HorrorStep");
    EXPECT_TRUE(engine::fsm::Globals::Get<bool>("IsHorrorStep", false));
    EXPECT_EQ(engine::GameObject::Find(drawn->Name), nullptr) << "a drawn event goes once it ran";
    EXPECT_FALSE(ExecuteMythosEvents::DidErrorOccur());

    GameController::EndCurrentPhase(true);
    world.StepSeconds(1.5);
    EXPECT_EQ(GameData::Round(), 2);
    EXPECT_EQ(mythos.activeStateName(), "Waiting");
    EXPECT_FALSE(engine::fsm::Globals::Get<bool>("IsHorrorStep", true));
    for (const auto& e : log.entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.message;
}

TEST_F(GreyhallowStoryTest, TheThirdNightsEndLosesTheGameWithTheBadEnding) {
    BeginStory();
    for (int round = 1; round <= 3; ++round) {
        ASSERT_FALSE(GameController::IsGameOver()) << "round " << round;
        PlayMythosPhase();
        if (round < 3) {
            EXPECT_EQ(GameData::Round(), round + 1);
            EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
        }
    }
    ASSERT_NE(Asking(), nullptr) << "the round limit's message";
    EXPECT_EQ(Asking()->ShownKey(), "GHO_ROUND_LIMIT");
    Answer();
    EXPECT_TRUE(GameController::IsGameOver());
    EXPECT_EQ(MachineOf("Mythos").activeStateName(), "Lost") << "ended as a defeat with the bad ending";
}

TEST_F(GreyhallowStoryTest, ThePressGivenUpKeepsItsGuessesThroughASaveAndAContinue) {
    BeginStory();
    Tap("Explore_OrchardRowA");  // the lane, confirmed: the press house, a scarecrow
    Answer();
    Answer();
    Answer();
    Tap("Search_PressHouse");
    Answer();  // the press's brass lock
    auto* view = dynamic_cast<Qor::Vor::CodePuzzleView*>(Qor::Vor::PuzzleViewController::Instance()->CurrentPuzzle());
    ASSERT_NE(view, nullptr) << "the code puzzle is open";
    view->CodePuzzle->SubmitGuess({0, 1, 2, 3});
    view->Hide();  // given up
    world.StepSeconds(1.0);
    ASSERT_NE(Asking(), nullptr);
    EXPECT_EQ(Asking()->ShownKey(), "GHO_PRESS_ABANDONED");
    Answer();
    SaveGame();

    StartGame(Session(true));
    EXPECT_EQ(MachineOf("Map/Nodes/Search_PressHouse").activeStateName(), "Waiting");
    Tap("Search_PressHouse");
    Answer();
    view = dynamic_cast<Qor::Vor::CodePuzzleView*>(Qor::Vor::PuzzleViewController::Instance()->CurrentPuzzle());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CodePuzzle->GuessHistoryTable->transform()->childCount(), 1) << "the guess is shown again";
    view->CodePuzzle->SubmitGuess({2, 0, 3, 1});  // the ledger's 3 1 4 2
    for (int i = 0; i < 100 && !Asking(); ++i) world.StepSeconds(0.1);  // the solved banner, then the close
    ASSERT_NE(Asking(), nullptr);
    EXPECT_EQ(Asking()->ShownKey(), "GHO_PRESS_STOPPED");
    Answer();
    // The press stopped, the story (waiting for it since before the save) opens the cellar and
    // names its wraith.
    ASSERT_NE(Asking(), nullptr);
    EXPECT_EQ(Asking()->ShownKey(), "GHO_WRAITH_REVEAL");
    EXPECT_TRUE(At<Vor_MapTile>("Map/Tiles/CellarStairs")->IsVisible());
}

}  // namespace
}  // namespace story_test
