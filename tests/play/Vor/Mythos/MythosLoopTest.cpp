// The Mythos phase's loop (ExecuteMythosEvents): the drawn event among the queued story events by
// priority, its cost spent and refunded, blocking events, an empty phase, stuck events, and a game
// that ends while the loop runs.

#include "play/GraphActions/Vor/ExecuteMythosEvents.h"
#include "play/GraphActions/Vor/MythosQueueActions.h"
#include "tests/play/Vor/Mythos/MythosWorld.h"

namespace mythos_test {
namespace {

using engine::fsm::EventId;

class MythosLoopTest : public MythosWorld {
protected:
    void SetUp() override {
        StartNewGame();
        GameData::SetAggression(4);
        GameData::AddThreat(10);
        Vor_MythosManager::ClearStoryQueue();
        DeckOf({"T_Cost4"});
    }

    /// A story event: on "BEGIN_MYTHOS" it runs in `runState` until "DONE" finishes it.
    static Vor_MythosEvent* Story(const std::string& name, int priority, const std::string& runState = "Run") {
        auto* go = engine::GameObject::Create(name);
        auto& machine = go->AddComponent<engine::fsm::MachineComponent>()->machine();
        auto& waiting = machine.AddState("Waiting");
        auto& run = machine.AddState(runState);
        auto& end = machine.AddState("End");
        end.AddAction<FinishMythosEvent>();
        waiting.AddTransition(EventId::Get("BEGIN_MYTHOS"), run);
        if (runState == "Run") run.AddTransition(EventId::Get("DONE"), end);
        auto* event = go->AddComponent<Vor_MythosEvent>();
        event->Priority = priority;
        machine.Start();
        Vor_MythosManager::AddEvent(event);
        return event;
    }

    /// The loop's own machine: "Run" holds ExecuteMythosEvents, "Done" follows it.
    engine::fsm::Machine& StartLoop() {
        auto* go = engine::GameObject::Create("MythosLoop");
        auto& machine = go->AddComponent<engine::fsm::MachineComponent>()->machine();
        auto& run = machine.AddState("Run");
        auto& done = machine.AddState("Done");
        run.AddAction<ExecuteMythosEvents>();
        run.AddTransition(EventId::Finished(), done);
        machine.Start();
        world.StepSeconds(0.1);
        world.Step(2);
        return machine;
    }

    static std::string Current() {
        Vor_MythosEvent* e = ExecuteMythosEvents::s_currentEvent.get();
        return e ? e->gameObject()->name() : "none";
    }
    /// Sends `event` to the machine of the event being run, and lets the loop go on.
    void ToCurrent(const char* event) {
        ExecuteMythosEvents::s_currentEvent->Machine()->SendEvent(EventId::Get(event));
        world.Step(2);
    }
};

TEST_F(MythosLoopTest, RunsByPrioritySpendingAndRefundingTheDrawnEventsCost) {
    Story("Ten", 10);
    Story("MinusOne", -1);
    engine::fsm::Machine& loop = StartLoop();
    EXPECT_EQ(Current(), "Ten");
    EXPECT_EQ(GameData::UnspentThreat(), 10);
    EXPECT_EQ(Ids(Deck()->GetDiscardCards()), std::vector<int>{102});

    ToCurrent("DONE");
    EXPECT_EQ(Current(), "Cost 4");  // the drawn event, priority 0
    EXPECT_EQ(GameData::UnspentThreat(), 6);
    ToCurrent("REFUND");
    EXPECT_EQ(GameData::UnspentThreat(), 10);
    EXPECT_EQ(GameData::TotalThreat(), 10);

    ToCurrent("DONE");
    EXPECT_EQ(Current(), "MinusOne");
    EXPECT_EQ(engine::GameObject::Find("Cost 4"), nullptr);  // a drawn event's object goes after its run
    EXPECT_NE(engine::GameObject::Find("Ten"), nullptr);     // a story event's stays
    EXPECT_EQ(loop.activeStateName(), "Run");

    ToCurrent("DONE");
    EXPECT_EQ(loop.activeStateName(), "Done");
    EXPECT_EQ(Current(), "none");
    EXPECT_FALSE(ExecuteMythosEvents::DidErrorOccur());
}

TEST_F(MythosLoopTest, ABlockingStoryEventKeepsTheDeckShut) {
    Story("Block", 0)->BlocksMythosEvents = true;
    engine::fsm::Machine& loop = StartLoop();
    EXPECT_EQ(Current(), "Block");
    ToCurrent("DONE");
    EXPECT_EQ(loop.activeStateName(), "Done");
    EXPECT_EQ(Ids(Deck()->GetDrawCards()), std::vector<int>{102});
    EXPECT_EQ(GameData::UnspentThreat(), 10);
}

TEST_F(MythosLoopTest, ADrawnEventWithoutLogicIsSkippedNotWaitedForEver) {
    DeckOf({"T_Cost3"});
    Story("Ten", 10);
    engine::fsm::Machine& loop = StartLoop();
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Mythos event Cost 3 has no logic to run (''); skipped"));
    ToCurrent("DONE");
    EXPECT_EQ(loop.activeStateName(), "Done");
    EXPECT_EQ(engine::GameObject::Find("Cost 3"), nullptr);
}

TEST_F(MythosLoopTest, NothingToRunFinishesAfterTheFirstTenthOfASecond) {
    DeckOf({});
    auto* go = engine::GameObject::Create("MythosLoop");
    auto& machine = go->AddComponent<engine::fsm::MachineComponent>()->machine();
    auto& run = machine.AddState("Run");
    run.AddAction<ExecuteMythosEvents>();
    run.AddTransition(EventId::Finished(), machine.AddState("Done"));
    machine.Start();
    world.StepSeconds(0.05);
    EXPECT_EQ(machine.activeStateName(), "Run");
    world.StepSeconds(0.06);
    world.Step();
    EXPECT_EQ(machine.activeStateName(), "Done");
}

TEST_F(MythosLoopTest, AStuckEventReportedByTheErrorCheckIsSkipped) {
    Story("Stuck", 5, "Finish");  // holds in a state named "Finish": it never ends by itself
    Story("After", 1);
    engine::fsm::Machine& loop = StartLoop();
    world.Step(10);
    EXPECT_EQ(Current(), "Stuck");
    EXPECT_TRUE(ExecuteMythosEvents::DidErrorOccur());
    world.Step(2);
    EXPECT_EQ(Current(), "After");
    EXPECT_FALSE(ExecuteMythosEvents::DidErrorOccur());
    EXPECT_FALSE(engine::GameObject::Find("Stuck")->GetComponent<Vor_MythosEvent>()->Machine()->IsRunning());
    ToCurrent("DONE");
    ToCurrent("DONE");  // the drawn event
    EXPECT_EQ(loop.activeStateName(), "Done");
}

TEST_F(MythosLoopTest, AGameEndedWhileTheLoopRunsLeavesNoEventToAskAbout) {
    Story("Ten", 10);
    StartLoop();
    ASSERT_EQ(Current(), "Ten");
    EXPECT_TRUE(engine::SceneManager::LoadScene("Empty"));
    world.Step(2);
    EXPECT_EQ(ExecuteMythosEvents::s_currentEvent.get(), nullptr);
    EXPECT_FALSE(ExecuteMythosEvents::DidErrorOccur());
}

}  // namespace
}  // namespace mythos_test
