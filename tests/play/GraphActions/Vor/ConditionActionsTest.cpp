// The condition, counter, wait and party actions on a running game.

#include <array>

#include "play/GraphActions/Common/ConditionFactory.h"
#include "play/GraphActions/Vor/ConditionActions.h"
#include "play/GraphActions/Vor/PartyActions.h"
#include "play/GraphActions/Vor/WaitActions.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"
#include "tests/play/GraphActions/GameMachines.h"

namespace actions_test {
namespace {

using engine::fsm::IntParam;

// Each test builds a small state machine in code, puts one action in it, sets the action's fields
// and starts it. The outcome is read from the machine's active state, its variables or the error
// log, while the static game data (round, threat, party) supplies the quantities being tested. The
// first test works on the condition factory directly, without a machine. Waiting actions are
// checked in both directions: that they go on when their quantity changes, and that they stay
// silent once they should no longer listen.
class ConditionActionsTest : public GameMachines {};

TEST_F(ConditionActionsTest, EachTargetComparedByEachOperator) {
    GameData::SetRound(3, true);
    GameData::AddThreat(7);
    // Spending 3 of 7 leaves 4 unspent while the total stays 7, so a mix-up of the two threat
    // targets would show.
    GameData::SpendThreat(3);
    // The two monster counts are asked of the running game instead of being written as numbers, so
    // the table does not depend on which monsters it holds.
    const std::pair<ConditionTarget, int> targets[] = {
        {ConditionTarget::Round, 3},
        {ConditionTarget::PlayerCount, 2},
        {ConditionTarget::MonsterCount, Manager<Vor_NodeMonster>::Count()},
        {ConditionTarget::TotalThreat, 7},
        {ConditionTarget::UnspentThreat, 4},
        {ConditionTarget::ActivatingMonsterCount, Vor_MonsterManager::GetCountThatWillActivate()},
    };
    // For R = L - 1, L, L + 1: which operators hold.
    const std::pair<ConditionOperator, std::array<bool, 3>> operators[] = {
        {ConditionOperator::GreaterThan, {true, false, false}},
        {ConditionOperator::GreaterThanOrEqualTo, {true, true, false}},
        {ConditionOperator::LesserThan, {false, false, true}},
        {ConditionOperator::LesserThanOrEqualTo, {false, true, true}},
        {ConditionOperator::EqualTo, {false, true, false}},
    };
    for (const auto& [target, value] : targets)
        for (const auto& [op, holds] : operators) {
            // The loops run the same checks for every pairing; the trace names the target and
            // operator that failed.
            SCOPED_TRACE(testing::Message() << "target " << static_cast<int>(target) << ", operator " << static_cast<int>(op));
            const ConditionFactory::Condition condition = ConditionFactory::GetCondition(target, op);
            ASSERT_TRUE(condition);
            // The game's quantity is the left side and the argument the right. For round 3 and
            // GreaterThan: 3 > 2 holds, 3 > 3 and 3 > 4 do not, which is the row true, false,
            // false.
            for (int d = -1; d <= 1; ++d) EXPECT_EQ(condition(value + d), holds[d + 1]) << "R = L + " << d;
        }
    // A number that stands for no operator gives null, and one that stands for no target gives an
    // empty condition, even with a valid operator.
    EXPECT_EQ(ConditionFactory::GetOperator(static_cast<ConditionOperator>(5)), nullptr);
    EXPECT_FALSE(ConditionFactory::GetCondition(static_cast<ConditionTarget>(6), ConditionOperator::EqualTo));
    // The quantity is read at each test.
    const auto round = ConditionFactory::GetCondition(ConditionTarget::Round, ConditionOperator::GreaterThan);
    // The same condition object answers 3 > 3 here and 4 > 3 after the round moves on, so it must
    // not keep the round from when it was made.
    EXPECT_FALSE(round(3));
    GameData::SetRound(4, true);
    EXPECT_TRUE(round(3));
}

TEST_F(ConditionActionsTest, CheckConditionSendsTheLiteralNamesWhenItsEventsAreUnset) {
    auto& machine = NewMachine({"TRUE", "FALSE", "YES"});
    auto* check = Add<CheckCondition>(machine);
    check->target = ConditionTarget::Round;
    check->conditionOperator = ConditionOperator::EqualTo;
    // The game is in round 1 here, so 1 == 1 takes the true branch; with 2 below, the false branch
    // is taken.
    check->variable = 1;
    machine.Start();
    EXPECT_EQ(machine.activeStateName(), "TRUE");
    check->variable = 2;
    // Restart enters the first state again, which runs the check with the changed field.
    machine.Restart();
    EXPECT_EQ(machine.activeStateName(), "FALSE");
    // An event that is set replaces the literal name, so the same failed comparison now leads to
    // YES.
    check->falseEvent = Ev("YES");
    machine.Restart();
    EXPECT_EQ(machine.activeStateName(), "YES");
}

TEST_F(ConditionActionsTest, CheckCounterPicksTheBandOfTheCounter) {
    auto& machine = NewMachine({"LOW", "MID", "HIGH"});
    machine.AddVariable<int>("c", 0);
    auto* check = Add<CheckCounter>(machine);
    check->variable = machine.Bind<int>("c");
    // Each number is the highest counter its band takes. A counter of 3 is above 2, passes over
    // the unset band and fits under 5, so MID; 10 is above them all and falls to the last band,
    // HIGH.
    check->values = {{2, Ev("LOW")}, {IntParam(), Ev("MID")}, {5, Ev("MID")}, {9, Ev("HIGH")}};  // an unset band is skipped
    const std::pair<int, const char*> cases[] = {{0, "LOW"}, {2, "LOW"}, {3, "MID"}, {5, "MID"}, {6, "HIGH"}, {10, "HIGH"}};
    for (const auto& [counter, band] : cases) {
        machine.FindVariable("c")->Set(counter);
        machine.Restart();
        EXPECT_EQ(machine.activeStateName(), band) << counter;
    }
    // With a single band there is nothing to fall through to: 7 is above 2, but LOW is also the
    // last band.
    check->values = {{2, Ev("LOW")}};
    machine.FindVariable("c")->Set(7);
    machine.Restart();
    EXPECT_EQ(machine.activeStateName(), "LOW");
}

TEST_F(ConditionActionsTest, IncrementCounterNegatesOnlyABoundValue) {
    struct Case {
        bool bound;
        int value;
        bool isNegative;
        int result;  ///< from 10
    };
    // With a literal -2 and the flag set the result is 10 - 2 = 8, not 12, so the flag is ignored.
    // With a bound 2 and the flag set it is 10 - 2 = 8, so there it counts.
    const Case cases[] = {{false, -2, false, 8}, {false, -2, true, 8}, {false, 2, true, 12}, {true, 2, true, 8}, {true, 2, false, 12}};
    for (const Case& c : cases) {
        auto& machine = NewMachine({});
        machine.AddVariable<int>("counter", 10);
        machine.AddVariable<int>("amount", c.value);
        auto* add = Add<IncrementCounter>(machine);
        add->variable = machine.Bind<int>("counter");
        // The variable exists in every case, but the action sees it only when bound; otherwise it
        // gets the same number as a literal.
        add->value = c.bound ? machine.Bind<int>("amount") : IntParam(c.value);
        add->IsNegative = c.isNegative;
        machine.Start();
        EXPECT_EQ(machine.FindVariable("counter")->Get<int>(), c.result) << c.bound << " " << c.value << " " << c.isNegative;
        EXPECT_EQ(machine.activeStateName(), "Finished");
    }
}

TEST_F(ConditionActionsTest, WaitForRoundDelayCountsDownAndContinuesAtTheSecondRoundChange) {
    auto& machine = NewMachine({"GO"});
    machine.AddVariable<int>("rounds", 2);
    auto* wait = Add<WaitForRoundDelay>(machine);
    // The delay is bound, so the countdown is written back into the variable: 2, then 1 at the
    // first round change and 0 at the second.
    wait->Delay = machine.Bind<int>("rounds");
    wait->continueEvent = Ev("GO");
    machine.Start();
    GameData::SetRound(2, true);
    EXPECT_EQ(machine.FindVariable("rounds")->Get<int>(), 1);
    EXPECT_EQ(machine.activeStateName(), "Test");
    GameData::SetRound(3, true);
    EXPECT_EQ(machine.FindVariable("rounds")->Get<int>(), 0);
    EXPECT_EQ(machine.activeStateName(), "GO");
    GameData::SetRound(4, true);  // the handler went with its completion
    // A handler still listening would have taken the variable to -1.
    EXPECT_EQ(machine.FindVariable("rounds")->Get<int>(), 0);

    auto& now = NewMachine({"GO"});
    auto* at0 = Add<WaitForRoundDelay>(now);
    // A delay of 0 goes on at entry, without waiting for a round change.
    at0->Delay = 0;
    at0->continueEvent = Ev("GO");
    now.Start();
    EXPECT_EQ(now.activeStateName(), "GO");
}

TEST_F(ConditionActionsTest, WaitForCounterTestsOnlyOnceTheVariableChangesFromMinusOne) {
    auto& machine = NewMachine({"GO"});
    machine.AddVariable<int>("v", -1);
    auto* wait = Add<WaitForCounter>(machine);
    wait->variable = machine.Bind<int>("v");
    wait->conditionOperator = ConditionOperator::GreaterThanOrEqualTo;
    // With -1 >= -1 the comparison already holds at the start, so only the missing change can keep
    // the machine waiting.
    wait->value = -1;
    wait->continueEvent = Ev("GO");
    machine.Start();
    world.Step(3);
    EXPECT_EQ(machine.activeStateName(), "Test");  // -1 holds, but is never tested
    machine.FindVariable("v")->Set(0);
    // The change is picked up while the world steps, not by the assignment itself.
    world.Step();
    EXPECT_EQ(machine.activeStateName(), "GO");
}

TEST_F(ConditionActionsTest, WaitForGetsNoCallOnceItsStateIsLeftOrItsMachineIsGone) {
    auto& left = NewMachine({"GO", "LEAVE"});
    auto* wait = Add<WaitFor>(left);
    wait->target = ConditionTarget::Round;
    wait->conditionOperator = ConditionOperator::GreaterThan;
    wait->value = 5;
    wait->continueEvent = Ev("GO");
    // This transition makes a late call visible: if the action left behind still sent GO, the
    // machine would move from LEAVE to GO.
    left.FindState("LEAVE")->AddTransition(Ev("GO"), *left.FindState("GO"));
    left.Start();
    GameData::SetRound(3, true);
    EXPECT_EQ(left.activeStateName(), "Test");
    left.SendEvent(Ev("LEAVE"));
    // Round 6 meets the condition 6 > 5, so only leaving the state keeps the event from being
    // sent.
    GameData::SetRound(6, true);
    EXPECT_EQ(left.activeStateName(), "LEAVE");

    auto& gone = NewMachine({"GO"}, "Gone");
    auto* waitGone = Add<WaitFor>(gone);
    waitGone->target = ConditionTarget::TotalThreat;
    waitGone->value = 100;
    waitGone->continueEvent = Ev("GO");
    gone.Start();
    // Destroying the object takes its machine and action with it, so neither `gone` nor `waitGone`
    // may be used after this line.
    engine::DestroyImmediate(engine::GameObject::Find("Gone"));
    GameData::AddThreat(200);  // reaches nothing (the sanitizers would see a call into the freed action)

    // The counterpart to the two silent cases: a wait whose state is still active does hear the
    // change.
    auto& met = NewMachine({"GO"});
    auto* waitMet = Add<WaitFor>(met);
    waitMet->target = ConditionTarget::UnspentThreat;
    waitMet->conditionOperator = ConditionOperator::LesserThan;
    waitMet->value = 0;
    waitMet->continueEvent = Ev("GO");
    met.Start();
    // Spending one more than is left takes the unspent threat to -1, the first value below 0.
    GameData::SpendThreat(GameData::UnspentThreat() + 1);
    EXPECT_EQ(met.activeStateName(), "GO");
}

TEST_F(ConditionActionsTest, GetInvestigatorIdStoresTheIdOrMinusOne) {
    const auto& party = Vor_InvestigatorManager::Investigators;
    // The cases below read party[0] and party[1], so a smaller party must stop the test here.
    ASSERT_EQ(party.size(), 2u);
    struct Case {
        IntParam index;
        int stored;
        bool error;
    };
    // Index 4 is a valid place that nobody holds in a party of two: it stores -1 without an error.
    // 5, -1 and an unset index store -1 too, but also log the error.
    const Case cases[] = {{0, party[0]->Id(), false}, {1, party[1]->Id(), false}, {4, -1, false},
                          {5, -1, true}, {-1, -1, true}, {IntParam(), -1, true}};
    for (const Case& c : cases) {
        // Errors from the case before would otherwise be counted with this one's.
        log.Clear();
        auto& machine = NewMachine({});
        // 99 is neither an expected id nor -1, so the check shows that the action wrote the
        // variable.
        machine.AddVariable<int>("id", 99);
        auto* get = Add<GetInvestigatorId>(machine);
        get->PlayerIndex = c.index;
        get->storeResult = machine.Bind<int>("id");
        machine.Start();
        EXPECT_EQ(machine.FindVariable("id")->Get<int>(), c.stored);
        EXPECT_EQ(Errors(), c.error ? std::vector<std::string>{"GetInvestigatorId: - Invalid Index"} : std::vector<std::string>{});
    }
}

TEST_F(ConditionActionsTest, CheckInvestigatorGivesThePlaceInTheParty) {
    const auto& party = Vor_InvestigatorManager::Investigators;
    // The second pair spells out its type because a bare nullptr would deduce another type, and
    // the list needs one type for both elements. A null investigator counts as not in play.
    for (const auto& [investigator, index] : {std::pair{party[1], 1}, std::pair<InvestigatorModel*, int>{nullptr, -1}}) {
        auto& machine = NewMachine({"IN", "OUT"});
        // 7 matches neither expected place, 1 or -1, so a variable left unwritten fails the check.
        machine.AddVariable<int>("at", 7);
        auto* check = Add<CheckInvestigator>(machine);
        check->investigator = investigator;
        check->ResultIndex = machine.Bind<int>("at");
        check->InvestigatorInPlayEvent = Ev("IN");
        check->InvestigatorNotInPlayEvent = Ev("OUT");
        machine.Start();
        EXPECT_EQ(machine.FindVariable("at")->Get<int>(), index);
        EXPECT_EQ(machine.activeStateName(), index >= 0 ? "IN" : "OUT");
    }
}

}  // namespace
}  // namespace actions_test
