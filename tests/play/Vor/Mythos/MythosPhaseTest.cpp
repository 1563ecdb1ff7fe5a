// The Mythos phase of the sample scenario end to end: the game controller ends the Investigator
// phase, the mythos manager's machine runs the loop, a drawn event runs and goes.

#include "engine/fsm/Fsm.h"
#include "play/GraphActions/Vor/ExecuteMythosEvents.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Models/MythosEventModel.h"
#include "tests/session/Vor/Serialization/GameSaveWorld.h"

namespace mythos_test {
namespace {

class MythosPhaseTest : public gamesave_test::GameSaveWorld {};

TEST_F(MythosPhaseTest, EndingTheInvestigatorPhaseRunsTheDrawnEventAndTheNextRoundFollows) {
    StartNewGame();
    engine::fsm::Machine& phase = *engine::fsm::MachinesOf(*engine::GameObject::Find("/Mythos"))[0];
    MythosEventDeckManager* deck = Vor_MythosManager::Instance()->MythosDeck.get();
    const int unspent = GameData::UnspentThreat();

    GameController::EndCurrentPhase(false);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Mythos);
    world.StepSeconds(1.0);  // the manager hears of it a second later
    world.StepSeconds(0.2);
    ASSERT_EQ(deck->GetDiscardCards().size(), 1u);  // round 1: neither event fits, one is drawn anyway
    const MythosEventModel* drawn = deck->GetDiscardCards().front();
    EXPECT_EQ(GameData::UnspentThreat(), unspent - drawn->ThreatCost);
    EXPECT_EQ(phase.activeStateName(), "Mythos Phase");
    EXPECT_EQ(engine::GameObject::Find(drawn->Name), nullptr);
    EXPECT_FALSE(ExecuteMythosEvents::DidErrorOccur());

    GameController::EndCurrentPhase(false);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    EXPECT_EQ(GameData::Round(), 2);
    world.StepSeconds(1.1);
    EXPECT_EQ(phase.activeStateName(), "Investigator Phase");
    for (const auto& e : log.entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.message;
}

}  // namespace
}  // namespace mythos_test
