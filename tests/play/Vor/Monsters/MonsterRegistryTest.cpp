// The monster registry and its nodes in the sample scenario: copy tokens, leaving play, random
// draws, the clamping setters, the pending deaths and the registration of a revealed monster.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "play/Vor/Localization/PacketRegistries.h"
#include "framework/Tools/QorTools.h"
#include "session/Vor/Serialization/Vor_NodeSerializer.h"
#include "session/Vor/Serialization/Vor_SaveRecords.h"
#include "session/Vor/GameData.h"
#include "tests/play/Vor/Monsters/MonsterWorld.h"

namespace montest {
namespace {

class MonsterRegistryTest : public MonsterWorld {};

// A token is dealt when a monster registers. The first of a figure gets 0, a later one gets the
// lowest of 1 to 6 that no monster carries, and once those six are taken it gets 0 as well.
TEST_F(MonsterRegistryTest, CopyTokensGoToTheLowestFreeIdOfASecondFigure) {
    StartNewGame();
    struct Step {
        const char* figure;  // spawned; null: the monster of `remove` leaves
        int expected;
        int remove = -1;     // index in `spawned` of the monster that leaves first
    };
    const Step steps[] = {
        {"Monster_Blightcrow", 0},        // the first of a figure has none
        {"Monster_Blightcrow", 1},
        {"Monster_Blightcrow", 2},
        {"Monster_RootHusk", 0},          // another figure: its first has none
        {"Monster_RootHusk", 3},          // the lowest id no monster carries, whatever its figure
        {"Monster_Blightcrow", 1, 1},     // the crow with 1 left: 1 is free again
        {"Monster_Blightcrow", 4},
        {"Monster_Blightcrow", 5},
        {"Monster_Blightcrow", 6},
        {"Monster_Blightcrow", 0},        // 1 to 6 taken
    };
    std::vector<Vor_NodeMonster*> spawned;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(spawned.size()) + " " + s.figure);
        // Entries are never erased from `spawned`, so index 1 still means the second monster
        // spawned. Its removal comes before the new spawn, which is why the crow of that row can
        // take 1 although 2 and 3 are in use.
        if (s.remove >= 0) Manager<Vor_NodeMonster>::RemoveItem(spawned[static_cast<std::size_t>(s.remove)]);
        Vor_NodeMonster* m = Spawn(s.figure);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->CopyID(), s.expected);
        spawned.push_back(m);
    }
    EXPECT_EQ(Vor_NodeMonster::GetSpriteForToken(1), "monsterIDRed");
    EXPECT_EQ(Vor_NodeMonster::GetSpriteForToken(6), "monsterIDYellow");
    EXPECT_EQ(Vor_NodeMonster::GetSpriteForToken(0), "");

    // A figure without a picture keeps the id it has.
    MonsterModel plain;
    plain.Toughness = 2;
    auto* node = engine::GameObject::Create("Plain")->AddComponent<Vor_NodeMonster>();
    node->Initialize(&plain, false);
    // The id is set before registration. As the first of its figure this node would otherwise be
    // dealt 0, so a 3 afterwards shows that dealing was skipped.
    node->SetCopyID(3);
    Manager<Vor_NodeMonster>::AddItem(node);
    EXPECT_EQ(node->CopyID(), 3);
    // The model is a local of this test and the node was given its address, so the node leaves the
    // registry before the model goes.
    Manager<Vor_NodeMonster>::RemoveItem(node, true);
}

TEST_F(MonsterRegistryTest, KillActsOnceAndEndsEachKindOfMonsterItsOwnWay) {
    StartNewGame();
    struct Case {
        const char* what;
        bool placed, destroy;
        bool objectGone;
        bool deathSequence;  // the placed monster's machine ran its death sequence to its end
    };
    const Case cases[] = {
        {"generated", false, false, true, false},
        {"generated, destroy asked", false, true, true, false},
        {"placed: its death sequence", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vor_NodeMonster* m = c.placed ? Wraith() : Spawn("Monster_RootHusk");
        ASSERT_NE(m, nullptr);
        // A placed monster has to be revealed before it is in play; a spawned one already is.
        if (c.placed) m->Reveal(true, false);
        // This reference turns empty when the object is destroyed, so the end of a generated
        // monster can be checked without touching `m`, which may dangle by then.
        const engine::Ref<engine::GameObject> object(m->gameObject());
        const int free = Free(m->Model());
        m->Kill(c.destroy);
        // Called before a frame has passed, so a generated monster's object still exists. A second
        // pass through the death would return two copies instead of one.
        m->Kill(c.destroy);  // the second does nothing
        world.Step();
        EXPECT_EQ(!object, c.objectGone);
        // The figure is looked up by name here because the generated monster's `m` can no longer
        // be asked for its model.
        EXPECT_EQ(Free(c.placed ? Monster("Monster_CiderWraith") : Monster("Monster_RootHusk")), free + 1) << "one copy back";
        // Only the placed monster still exists after the step, so only in this case may `m` be
        // read.
        if (c.deathSequence) {
            EXPECT_TRUE(m->IsDead());
            EXPECT_EQ(m->DamageCount(), m->Toughness);
            EXPECT_TRUE(m->Fsm()->machine().IsFinished());
            EXPECT_FALSE(m->IsExecutingDeathSequence());
        }
    }
    // A placed monster removed with destroy: no death sequence.
    Vor_NodeMonster* scarecrow = Scarecrow();
    scarecrow->Reveal(true, false);
    // The state is noted before the removal. Finding the same one afterwards, with the monster
    // dead, shows that destroying it leaves out the death sequence.
    const std::string before = scarecrow->Fsm()->machine().activeStateName();
    Manager<Vor_NodeMonster>::RemoveItem(scarecrow, true);
    EXPECT_TRUE(scarecrow->IsDead());
    EXPECT_EQ(scarecrow->Fsm()->machine().activeStateName(), before);
}

TEST_F(MonsterRegistryTest, RandomDrawsNeverTakeAUniqueFigure) {
    StartNewGame();
    MonsterModel beast, ghost, boss;
    beast.Traits = MonsterTraits::Beast;
    ghost.Traits = MonsterTraits::Incorporeal | MonsterTraits::Undead;
    boss.Traits = MonsterTraits::Unique | MonsterTraits::Massive;
    // The null entry checks that a draw passes over empty places in a pool.
    const std::vector<MonsterModel*> pool{&beast, nullptr, &ghost, &boss};
    struct Case {
        const char* what;
        MonsterTraits include, exclude;
        std::vector<const MonsterModel*> allowed;
    };
    // Include traits must all be present, while one exclude trait is enough to rule a figure out.
    // Massive is found on the boss alone, and as the boss is unique, that draw yields nothing.
    const Case cases[] = {
        {"anything", MonsterTraits::None, MonsterTraits::None, {&beast, &ghost}},
        {"every include trait", MonsterTraits::Incorporeal | MonsterTraits::Undead, MonsterTraits::None, {&ghost}},
        {"no exclude trait", MonsterTraits::None, MonsterTraits::Undead, {&beast}},
        {"only a unique figure has it", MonsterTraits::Massive, MonsterTraits::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One draw could hit an allowed figure by luck, so each case is repeated with 30 fixed
        // seeds, which also keeps a failure repeatable.
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            engine::Random::InitState(seed);
            const MonsterModel* picked = Vor_MonsterManager::GetRandomMonster(&pool, c.include, c.exclude);
            if (c.allowed.empty()) EXPECT_EQ(picked, nullptr);
            else EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), picked), c.allowed.end());
        }
    }
    EXPECT_EQ(Vor_MonsterManager::GetRandomMonster(nullptr, MonsterTraits::None, MonsterTraits::None), nullptr);
    // From the collection: a free figure of the database.
    EXPECT_EQ(Vor_MonsterManager::GetRandomMonster(MonsterTraits::Humanoid, MonsterTraits::None), Monster("Monster_Scarecrow"));
}

TEST_F(MonsterRegistryTest, SettersClampAndAnUnchangedDamageRaisesNothing) {
    StartNewGame();
    Vor_NodeMonster* m = Spawn("Monster_RootHusk");
    std::vector<int> raised;
    m->DamageChanged.Add([&raised](int v) { raised.push_back(v); });
    m->SetCooldown(-3);
    EXPECT_EQ(m->Cooldown(), 0);
    // Three of the four damage calls raise the event: 2 is new, the repeated 2 is silent, -4 is
    // clamped to 0 and raises 0, and ChangeDamageBy raises 0 again although nothing changed.
    m->SetDamageCount(2);
    m->SetDamageCount(2);
    m->SetDamageCount(-4);
    m->ChangeDamageBy(-1);  // the drawer's button at 0: still 0, still raised
    EXPECT_EQ(m->DamageCount(), 0);
    EXPECT_EQ(raised, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(m->Toughness, 4) << "from the figure";
    EXPECT_EQ(m->MonsterName()->Key, "MONSTER_ROOT_HUSK");
}

TEST_F(MonsterRegistryTest, BeforeItsFirstFrameTheManagerSaysItIsNotInitialised) {
    // No frame is stepped after the component is added, so the calls below meet a manager that
    // exists but has not set up its maps.
    auto* manager = engine::GameObject::Create("Monsters")->AddComponent<Vor_MonsterManager>();
    ASSERT_NE(manager, nullptr);
    MonsterModel model;
    EXPECT_EQ(Vor_MonsterManager::GetCountInPlay(&model), 0);
    EXPECT_EQ(Vor_MonsterManager::GetCachedMonsterAttackFSM(&model), nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Monster Manager has not been initialized."));
    // One error from each of the two calls above. Both still return a harmless value, 0 and null.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    Vor_MonsterManager::InvestigatorAttackTest(nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "MonsterManager has not been initialized."));
    world.Step(3);  // the maps exist from the first frame
    EXPECT_EQ(Vor_MonsterManager::GetCountInPlay(&model), 0);
    // The same call now gets past the initialisation check and complains about its null argument
    // instead. That makes four errors in total: two, then one, then this one.
    Vor_MonsterManager::InvestigatorAttackTest(nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "MonsterType is required."));
    EXPECT_EQ(log.Count(engine::LogType::Error), 4u) << "no new not-initialised error";
}

TEST_F(MonsterRegistryTest, APlacedMonsterRevealedTwiceIsRegisteredOnce) {
    StartNewGame();
    Vor_NodeMonster* scarecrow = Scarecrow();
    scarecrow->Reveal(true, false);
    scarecrow->Hide(false);
    scarecrow->Reveal(true, false);  // revealed again (a script, a message that reveals)
    // Adding a monster that is already registered changes nothing, so the registry, the activation
    // count and the drawer each still hold one.
    Manager<Vor_NodeMonster>::AddItem(scarecrow);
    EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), 1);
    EXPECT_EQ(GameData::MonsterCount(), 1);
    EXPECT_EQ(Vor_MonsterManager::GetCountThatWillActivate(), 1);
    EXPECT_EQ(Vor_MonsterManager::MostRecentMonster(), scarecrow);
    auto* drawer = Vor_MonsterMenuViewManager::Live();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->items().size(), 1u) << "one drawer entry";
}

TEST_F(MonsterRegistryTest, APendingDeathIsQueuedOnceAndADestroyedOneIsSkipped) {
    StartNewGame();
    Vor_NodeMonster* scarecrow = Scarecrow();
    scarecrow->Reveal(true, false);
    Vor_NodeMonster* crow = Spawn("Monster_Blightcrow");
    Vor_MonsterManager::QueuePendingDeath(crow);
    Vor_MonsterManager::QueuePendingDeath(scarecrow);
    // The queue is now crow, scarecrow: this repeat and the null that follows add no entry.
    Vor_MonsterManager::QueuePendingDeath(crow);  // a second discard in the same phase
    Vor_MonsterManager::QueuePendingDeath(nullptr);
    EXPECT_TRUE(Vor_MonsterManager::IsMonsterQueuedForDeath(crow));
    EXPECT_FALSE(Vor_MonsterManager::IsMonsterQueuedForDeath(nullptr));
    // The generated crow leaves (and goes) while it waits.
    Manager<Vor_NodeMonster>::RemoveItem(crow);
    // The removed crow's object goes during this step, so its queue entry now refers to a
    // destroyed monster, and the first dequeue has to move on to the scarecrow.
    world.Step();
    EXPECT_EQ(Vor_MonsterManager::DequeuePendingDeath(), scarecrow) << "the destroyed crow is skipped";
    EXPECT_EQ(Vor_MonsterManager::DequeuePendingDeath(), nullptr) << "queued once";
}

TEST_F(MonsterRegistryTest, ALoadedCopyIdReplacesTheDealtOneUnlessTheSaveHasNone) {
    StartNewGame();
    Spawn("Monster_Blightcrow");
    Vor_NodeMonster* second = Spawn("Monster_Blightcrow");
    world.Step();
    ASSERT_EQ(second->CopyID(), 1) << "dealt at registration";
    auto* serializer = second->GetComponent<Vor_NodeSerializer>();
    ASSERT_NE(serializer, nullptr);
    struct Case {
        const char* what;
        bool hasCopyId;
        int copyId, expected;
    };
    // The order matters because both cases load into the same monster: the save without an id must
    // find the dealt 1 still in place, and only then does the second replace it with 4.
    const Case cases[] = {{"an older save: the dealt token stays", false, 0, 1}, {"ours: the saved token", true, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto saved = std::make_shared<Qor::Vor::Vor_SavedNodeMonster>();
        // The record carries the full name of the very node it is loaded into.
        saved->Name = QorTools::GetFullName(second->gameObject());
        saved->Visible = true;
        saved->MaxDamage = 1;
        saved->WasGenerated = true;
        saved->CopyId = c.copyId;
        // This flag, not the number, tells whether the save has an id. In the first case CopyId is
        // 0 and the monster keeps its 1.
        saved->HasCopyId = c.hasCopyId;
        serializer->Load(saved);
        EXPECT_EQ(second->CopyID(), c.expected);
    }
}

TEST_F(MonsterRegistryTest, MessageInsertsReachTheRealRegistries) {
    StartNewGame();
    // Puts the real functions in place, so the calls below go through the same table that message
    // inserts use and end in the live registries.
    PacketRegistries::Installed() = PacketRegistries::Registries();
    const PacketRegistries& registries = PacketRegistries::Installed();
    engine::GameObject* spawned = nullptr;
    // With no pool given, the draw is from the collection. The scarecrow is the free humanoid
    // there, so the result needs no fixed seed.
    EXPECT_EQ(registries.SpawnRandomMonster(nullptr, MonsterTraits::Humanoid, MonsterTraits::None, &spawned), "MONSTER_SCARECROW");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(Vor_MonsterManager::MostRecentMonster(), spawned->GetComponent<Vor_NodeMonster>());
    EXPECT_EQ(registries.MostRecentMonsterName(), "MONSTER_SCARECROW");
    // Unique figures are never drawn, so asking for that trait finds no candidate and the result
    // is empty.
    EXPECT_EQ(registries.SpawnRandomMonster(nullptr, MonsterTraits::Unique, MonsterTraits::None, &spawned), std::nullopt);
    EXPECT_EQ(registries.SpawnRandomItem(ItemFilter::Spells, ItemTraits::AttackSpell, ItemTraits::None), "ITEM_WARD_OF_ASH");
    EXPECT_EQ(registries.MostRecentItemName(), "ITEM_WARD_OF_ASH");
    EXPECT_EQ(registries.SpawnRandomItem(ItemFilter::Spells, ItemTraits::AttackSpell, ItemTraits::None), std::nullopt)
        << "its one copy is on the board";
}

}  // namespace
}  // namespace montest

namespace montest {
namespace {

class MonsterMachinesTest : public MonsterWorld {};

TEST_F(MonsterMachinesTest, TestMachinesAreMadeOnceFromTheTemplatesAndReused) {
    StartNewGame();
    UseTestTemplates();
    MonsterModel* figure = Monster("Monster_Scarecrow");
    // The figure's paths are changed in place for this test, so the old ones are kept here and put
    // back at the end.
    const std::string horror = figure->Horror().Path, evade = figure->Evade().Path, attack = figure->Attack().Path;
    figure->Horror().Path = figure->Evade().Path = figure->Attack().Path = "Templates/MonsterTests/Flip";
    Vor_NodeMonster* scarecrow = Scarecrow();
    scarecrow->Reveal(true, false);

    scarecrow->HorrorTest();
    EXPECT_EQ(scarecrow->HorrorFsm(), nullptr) << "only while the monster drawer shows";
    Vor_MonsterMenuViewManager::Show();
    world.StepSeconds(1.0);
    // The template moves to Shaken on its first event and to Calm on the next. A machine made anew
    // for the second test would show Shaken again, so Calm proves that the first one was reused.
    for (const char* state : {"Shaken", "Calm"}) {
        scarecrow->HorrorTest();
        world.StepSeconds(0.2);  // the event goes 0.1 s later
        ASSERT_NE(scarecrow->HorrorFsm(), nullptr);
        EXPECT_EQ(scarecrow->HorrorFsm()->machine().name(), "FSM: Horror");
        EXPECT_EQ(scarecrow->HorrorFsm()->machine().activeStateName(), state);
    }
    scarecrow->EvadeTest();
    world.StepSeconds(0.2);
    ASSERT_NE(scarecrow->MovementFsm(), nullptr);
    EXPECT_EQ(scarecrow->MovementFsm()->machine().name(), "FSM: Movement");
    // The evade test has a machine of its own: it starts at Shaken and does not carry on from the
    // horror machine's Calm.
    EXPECT_EQ(scarecrow->MovementFsm()->machine().activeStateName(), "Shaken");
    // Counted by name, because the monster also carries its movement machine and the one that runs
    // its own states.
    int made = 0;
    for (auto* fsm : scarecrow->GetComponents<engine::fsm::MachineComponent>())
        made += fsm->machine().name() == "FSM: Horror" ? 1 : 0;
    EXPECT_EQ(made, 1) << "one horror machine, reused";

    // The attack machine of the figure: on the manager, made and started once.
    engine::fsm::MachineComponent* first = Vor_MonsterManager::GetCachedMonsterAttackFSM(figure);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->machine().name(), "FSM_Monster_Attack_Monster_Scarecrow");
    EXPECT_TRUE(first->machine().HasStarted());
    // The second call for the same figure must return the same pointer, so the machine is neither
    // rebuilt nor started again.
    EXPECT_EQ(Vor_MonsterManager::GetCachedMonsterAttackFSM(figure), first);

    // Killed, a placed monster's test machines stop.
    Manager<Vor_NodeMonster>::RemoveItem(scarecrow);
    EXPECT_FALSE(scarecrow->HorrorFsm()->machine().IsRunning());
    figure->Horror().Path = horror;
    figure->Evade().Path = evade;
    figure->Attack().Path = attack;
}

}  // namespace
}  // namespace montest
