// The monster turn on the scripted board: a turn machine whose activation machine records each
// monster that acts and may do something to the board while it acts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/fsm/Template.h"
#include "framework/Tools/Manager.h"
#include "play/GraphActions/Vor/DisplayMonsterActivations.h"
#include "play/Vor/GameView/Vor_MenuViewManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"
#include "tests/play/GraphActions/Vor/ScriptedBoardWorld.h"

namespace acttest {
namespace {

using MonsterDrawer = Vor_MenuViewManager<Vor_NodeMonster>;

/// The activation machine's one step: notes the monster it runs for, then does what the test asks.
class RecordActivation : public engine::fsm::Action {
public:
    // Binds the JSON key "monster" to the field, so that the activation script can connect it to a
    // machine variable.
    static void Describe(engine::assets::TypeBuilder<RecordActivation>& t) { t.Field("monster", &RecordActivation::monster); }
    engine::fsm::ObjectParam monster;

    // Static, because the action instances are made from the template while the turn runs and the
    // test holds no pointer to them. The fixture has to clear both statics for each test.
    inline static std::vector<engine::Ref<Vor_NodeMonster>> s_acted;
    inline static std::function<void(Vor_NodeMonster*)> s_whileActing;

    void OnEnter() override {
        // The parameter is resolved on entry, when the variable holds the monster of this
        // activation.
        auto* node = dynamic_cast<Vor_NodeMonster*>(Get(monster).get());
        s_acted.emplace_back(node);
        // The monster is noted before the callback runs, so it counts as having acted whatever the
        // callback does to the board.
        if (s_whileActing) s_whileActing(node);
        // Finishing is what lets the script follow FINISHED to its End state, where the activation
        // machine ends itself.
        Finish();
    }
};

// The action reads its monster from the variable NodeMonster, so the record shows which monster
// the turn handed to the machine.
inline constexpr const char* kActivation = R"({"name": "Activation",
  "variables": [{"name": "NodeMonster", "type": "object"}],
  "states": [{"name": "Act", "actions": [{"type": "RecordActivation", "monster": {"var": "NodeMonster"}}],
              "transitions": [{"event": "FINISHED", "to": "End"}]},
             {"name": "End", "actions": [{"type": "FinishFSM"}]}]})";

// Waiting holds the turn back until GO, which leaves a test time to place its monsters. The turn
// action's finish event leads to Over, the state RunTurn looks for.
inline constexpr const char* kTurn = R"({"name": "Turn", "states": [
  {"name": "Waiting", "transitions": [{"event": "GO", "to": "Turn"}]},
  {"name": "Turn", "actions": [{"type": "DisplayMonsterActivations", "finishEvent": "TURN OVER"}],
   "transitions": [{"event": "TURN OVER", "to": "Over"}]},
  {"name": "Over"}]})";

// Builds the two machines in the constructor and leaves the turn waiting. A test then spawns
// monsters, may set a callback for what happens while one acts, calls RunTurn and compares Acted()
// with the monsters it expects, in order.
class MonsterTurnTest : public ScriptedBoardWorld {
protected:
    MonsterTurnTest() {
        // The type must be registered before the JSON is read, because the script refers to the
        // action by this name.
        engine::assets::Register<RecordActivation>("RecordActivation");
        // The statics outlive each test, so the records and callback of the one before have to go.
        RecordActivation::s_acted.clear();
        RecordActivation::s_whileActing = nullptr;

        auto activation = std::make_shared<engine::fsm::Template>("Activation");
        engine::assets::ReadContext templateCtx("Activation.json", false);
        templateCtx.Read(engine::assets::Json::parse(kActivation), activation->prototype());
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(templateCtx.ok());

        engine::GameObject* host = engine::GameObject::Create("Turn");
        turn = &host->AddComponent<engine::fsm::MachineComponent>()->machine();
        engine::assets::ReadContext ctx("Turn.json", false);
        ctx.Read(engine::assets::Json::parse(kTurn), *turn);
        EXPECT_TRUE(ctx.ok());
        auto* action = dynamic_cast<DisplayMonsterActivations*>(turn->FindState("Turn")->action(0));
        // The turn's JSON names no activation template, so it is put in by hand. This has to come
        // before the step below, in which the activation machine is made.
        action->fsmTemplateControl.source.Set(engine::assets::Asset<engine::fsm::Template>::Own(activation));
        world.Step();  // the machine starts and makes its activation machine
    }
    // The callbacks capture locals of the test body by reference, so none may stay behind once the
    // test is over.
    ~MonsterTurnTest() override { RecordActivation::s_whileActing = nullptr; }

    /// A generated monster of the model on the left tile's spawn point, with that cooldown.
    static Vor_NodeMonster* Spawn(const char* model, int cooldown) {
        Vor_NodeMonster* monster = Vor_MonsterManager::SpawnMonsterOnSpawnPoint(
            At<Vor_SpawnPoint>("Map/Tiles/TileA/SpawnPoint"), Model(model), "");
        // A function that returns a value cannot use ASSERT, so a failed spawn is reported here
        // and null goes back to the caller.
        EXPECT_NE(monster, nullptr) << model;
        if (monster) monster->SetCooldown(cooldown);
        return monster;
    }
    static MonsterModel* Model(const char* name) {
        // Looks the model up by name, passing over empty entries; an unknown name gives null.
        for (const auto& m : VorDBManager::DB()->Monsters())
            if (m && m->name() == name) return m.get();
        return nullptr;
    }
    /// Runs a whole turn; true when it ended.
    bool RunTurn() {
        turn->SendEvent(std::string_view("GO"));
        // False means that Over was not reached while stepping. Callers assert on it, because the
        // record of an unfinished turn says little.
        return StepUntil([this] { return turn->activeStateName() == "Over"; });
    }
    static std::vector<Vor_NodeMonster*> Acted() {
        std::vector<Vor_NodeMonster*> out;
        // Copied into plain pointers in the order of acting, so that one comparison checks who
        // acted and in which order.
        for (const auto& m : RecordActivation::s_acted) out.push_back(m.get());
        return out;
    }

    // Points into the component on the "Turn" object, which owns the machine; the fixture must not
    // delete it.
    engine::fsm::Machine* turn = nullptr;
};

TEST_F(MonsterTurnTest, EveryMonsterLosesATurnOfCooldownAndOnlyReadyOnesAct) {
    Vor_NodeMonster* resting = Spawn("Monster_RootHusk", 2);
    Vor_NodeMonster* ready = Spawn("Monster_Blightcrow", 0);
    Vor_NodeMonster* skipping = Spawn("Monster_CiderWraith", 0);
    MonsterModel* wraith = skipping->Model();
    // The flag belongs to the model, which all monsters of that kind share, not to this one
    // monster.
    wraith->IgnoreNormalActivation = true;
    // The result is kept instead of asserted at once: a failing ASSERT would return before the
    // flag is put back.
    const bool turned = RunTurn();
    wraith->IgnoreNormalActivation = false;  // the database outlives the test
    ASSERT_TRUE(turned);

    EXPECT_EQ(Acted(), (std::vector<Vor_NodeMonster*>{ready}));
    struct Case {
        Vor_NodeMonster* monster;
        int cooldown;
    };
    // The resting monster goes from 2 to 1 and still does not act. The two at 0 stay at 0 and do
    // not go below it.
    for (const Case c : {Case{resting, 1}, Case{ready, 0}, Case{skipping, 0}})
        EXPECT_EQ(c.monster->Cooldown(), c.cooldown) << c.monster->gameObject()->name();
}

TEST_F(MonsterTurnTest, AMonsterSpawnedDuringTheTurnWaitsForTheNext) {
    Vor_NodeMonster* first = Spawn("Monster_Blightcrow", 0);
    Vor_NodeMonster* newcomer = nullptr;
    RecordActivation::s_whileActing = [&](Vor_NodeMonster*) {
        // The callback runs for each monster that acts; the check keeps it to a single newcomer.
        // Its cooldown of 0 would make it ready, so only its late arrival keeps it out of this
        // turn.
        if (!newcomer) newcomer = Spawn("Monster_RootHusk", 0);
    };
    ASSERT_TRUE(RunTurn());
    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(Acted(), (std::vector<Vor_NodeMonster*>{first}));
    EXPECT_EQ(newcomer->Cooldown(), 0);
}

TEST_F(MonsterTurnTest, MonstersGoneDeadOrQueuedForDeathByTheirTurnDoNotAct) {
    Vor_NodeMonster* first = Spawn("Monster_Blightcrow", 0);
    Vor_NodeMonster* destroyed = Spawn("Monster_RootHusk", 0);
    Vor_NodeMonster* queued = Spawn("Monster_CiderWraith", 0);
    Vor_NodeMonster* dead = Spawn("Monster_Scarecrow", 0);
    // A living monster after the three that drop out shows that the turn goes on past them instead
    // of stopping.
    Vor_NodeMonster* last = Spawn("Monster_Blightcrow", 0);
    RecordActivation::s_whileActing = [&](Vor_NodeMonster* acting) {
        // The board changes only during the first activation, when the other monsters are already
        // lined up for this turn.
        if (acting != first) return;
        Manager<Vor_NodeMonster>::RemoveItem(destroyed);  // a generated monster leaves play destroyed
        Vor_MonsterManager::QueuePendingDeath(queued);
        dead->SetIsDead(true);
    };
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(Acted(), (std::vector<Vor_NodeMonster*>{first, last}));
    // The monsters that were passed over must not leave a message on the screen either.
    EXPECT_FALSE(MessageViewManager::IsVisible());
}

TEST_F(MonsterTurnTest, TheDrawerIsLockedAfterTheFirstActivationAndGetsItsLockBack) {
    Spawn("Monster_Blightcrow", 0);
    Spawn("Monster_RootHusk", 0);
    std::vector<bool> lockedWhileActing;
    // Notes the lock at the moment each monster acts, which can no longer be seen once the turn
    // has ended.
    RecordActivation::s_whileActing = [&](Vor_NodeMonster*) { lockedWhileActing.push_back(MonsterDrawer::IsLocked()); };
    for (const bool before : {false, true}) {
        lockedWhileActing.clear();
        // The machine rests in Over after the first pass; stopping and starting it brings it back
        // to Waiting, where GO is heard.
        turn->Stop();
        turn->Start();
        MonsterDrawer::SetIsLocked(before);
        ASSERT_TRUE(RunTurn());
        // Unlocked before, the two activations see false, then true; locked before, they see true
        // and true. The first still finds the lock as the test set it.
        EXPECT_EQ(lockedWhileActing, (std::vector<bool>{before, true})) << "locked before: " << before;
        // The turn gives back the earlier state instead of simply unlocking, so a drawer locked
        // before stays locked.
        EXPECT_EQ(MonsterDrawer::IsLocked(), before);
    }
}

}  // namespace
}  // namespace acttest
