// The spawn actions' failure paths, a spawned monster's toughness, and the pending deaths, on the
// scripted board.

#include <gtest/gtest.h>

#include "framework/Tools/Manager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Items/Vor_NodeItem.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "tests/play/GraphActions/Vor/ScriptedBoardWorld.h"

namespace acttest {
namespace {

// The scripts spawn monsters and items, kill them or tune the latest one, and the tests compare
// the managers' lists, the log and the pop-up before and after. Spawned things stay on the board
// until they are removed, so loops either take them away or count from a fresh starting number. A
// spawn's message keeps its script waiting, so tests with more to do tap Next first.
class MonsterActionsTest : public ScriptedBoardWorld {};

TEST_F(MonsterActionsTest, ASpawnThatFindsNothingSendsNextAndLeavesAnotherMessageShown) {
    // An empty tile, a dead spawn point without a fallback, no item that fits.
    for (const char* script : {"SpawnOnEmptyTile", "SpawnOnDeadPoint", "SpawnNoItem"}) {
        Send("Plain", "RESET");
        // Another script's message is put up first, so a failed spawn that hid the pop-up or took
        // over its answer would be noticed.
        Go("Plain");
        const int monsters = Manager<Vor_NodeMonster>::Count();
        const int items = Manager<Vor_NodeItem>::Count();
        Go(script);
        EXPECT_EQ(State(script), "Done") << script;
        EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), monsters) << script;
        EXPECT_EQ(Manager<Vor_NodeItem>::Count(), items) << script;
        // Plain logs only when Next is tapped, so an entry at this point could only come from the
        // spawn script.
        EXPECT_TRUE(Logged().empty()) << script;
        ASSERT_TRUE(MessageViewManager::IsVisible()) << script << " hid the other action's message";
        TapNext();
        world.StepSeconds(0.6);
        EXPECT_EQ(State("Plain"), "Done") << "the other action still hears its answer after " << script;
        // The tap on Next has just logged Plain's message; without clearing it, the empty-log
        // check would fail for the next script.
        Qor::Common::MasterMessageCache::Clear();
    }
}

TEST_F(MonsterActionsTest, HealthAboveZeroSetsTheSpawnedMonstersToughness) {
    struct Case {
        int health;
        int toughness;
    };
    // Only a value above 0 replaces the model's toughness: 0 and -2 both leave it at 3, while 6
    // takes its place.
    for (const Case c : {Case{0, 3}, Case{-2, 3}, Case{6, 6}}) {  // the scarecrow's own toughness is 3
        Send("SpawnWithHealth", "RESET");
        SetVar("SpawnWithHealth", "hp", c.health);
        Go("SpawnWithHealth");
        Vor_NodeMonster* spawned = Vor_MonsterManager::MostRecentMonster();
        ASSERT_NE(spawned, nullptr);
        EXPECT_TRUE(spawned->WasGenerated());
        EXPECT_EQ(spawned->Toughness, c.toughness) << "health " << c.health;
        // Each case removes its monster, so that the next spawn starts from the same board.
        Manager<Vor_NodeMonster>::RemoveItem(spawned);
        world.Step();
    }
}

TEST_F(MonsterActionsTest, ASpawnedMonstersMessageIsLoggedWhenShownAndHiddenAtOnceOnNext) {
    Go("SpawnWithHealth");
    EXPECT_EQ(Logged(), (std::vector<std::string>{"The gate creaks open."}));
    TapNext();
    // No time passes between the tap and this check, so a wait for the fade would fail it.
    EXPECT_EQ(State("SpawnWithHealth"), "Done");
    EXPECT_FALSE(MessageViewManager::IsVisible());
    // The message was logged when it appeared; Next must not log it a second time.
    EXPECT_EQ(Logged().size(), 1u);
}

TEST_F(MonsterActionsTest, PendingDeathsFinishInTheEntryFrameWithAnEmptyQueueAndAfterTheDeathsOtherwise) {
    Go("Deaths");
    // Checked without a single step, so an empty queue may not cost even one frame.
    EXPECT_EQ(State("Deaths"), "Done");

    Vor_NodeMonster* scarecrow = Monster("Scarecrow");
    scarecrow->Reveal(true, false);
    // The scarecrow has to be in the list first, or the -1 at the end would prove nothing.
    ASSERT_EQ(Manager<Vor_NodeMonster>::IndexOf(scarecrow), 0);
    Vor_MonsterManager::QueuePendingDeath(scarecrow);
    Send("Deaths", "RESET");
    Go("Deaths");
    world.Step(3);
    EXPECT_EQ(State("Deaths"), "Done");
    EXPECT_EQ(Manager<Vor_NodeMonster>::IndexOf(scarecrow), -1);
    EXPECT_TRUE(scarecrow->IsDead());
}

TEST_F(MonsterActionsTest, ASpawnedItemSpeaksUntilNextAndIsLoggedThen) {
    Go("SpawnLantern");
    Vor_NodeItem* lantern = Vor_ItemManager::CurrentItem();
    ASSERT_NE(lantern, nullptr);
    EXPECT_TRUE(lantern->WasGenerated());
    EXPECT_TRUE(MessageViewManager::IsVisible());
    EXPECT_TRUE(Logged().empty());
    TapNext();
    // Like a spawned monster's message this one goes at once, but its entry is written on Next and
    // not when it is shown.
    EXPECT_EQ(State("SpawnLantern"), "Done") << "hidden at once, without the fade's wait";
    EXPECT_EQ(Logged(), (std::vector<std::string>{"The gate creaks open."}));
}

TEST_F(MonsterActionsTest, DefeatAllMonstersEndsWhenEveryDeathSequenceHasPlayed) {
    Vor_NodeMonster* scarecrow = Monster("Scarecrow");
    scarecrow->Reveal(true, false);
    Go("SpawnWithHealth");
    // The spawn's own message is answered first, so that it is out of the way when the defeat
    // begins.
    TapNext();
    ASSERT_EQ(Manager<Vor_NodeMonster>::Count(), 2);
    Go("Defeat");
    // The deaths take an unknown number of frames, so the test steps until the script reports its
    // end instead of counting them.
    EXPECT_TRUE(StepUntil([] { return State("Defeat") == "Done"; }));
    EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), 0);
    EXPECT_TRUE(scarecrow->IsDead());
}

TEST_F(MonsterActionsTest, TheMostRecentMonstersCooldownStaysAtZeroOrAboveAndItsToughnessChangesOnlyAboveZero) {
    Go("SpawnWithHealth");
    TapNext();
    Vor_NodeMonster* monster = Vor_MonsterManager::MostRecentMonster();
    ASSERT_NE(monster, nullptr);
    const struct {
        int delay, hp;
        int cooldown, toughness;
    } cases[] = {{1, 0, 3, 3}, {-5, -1, 0, 3}, {0, 4, 0, 4}};  // from cooldown 2 and the scarecrow's toughness 3
    monster->SetCooldown(2);
    for (const auto& c : cases) {
        Send("Tune", "RESET");
        SetVar("Tune", "delay", c.delay);
        SetVar("Tune", "hp", c.hp);
        Go("Tune");
        EXPECT_EQ(State("Tune"), "Done");
        EXPECT_EQ(monster->Cooldown(), c.cooldown) << "delay " << c.delay;
        EXPECT_EQ(monster->Toughness, c.toughness) << "hit points " << c.hp;
    }
}

}  // namespace
}  // namespace acttest
