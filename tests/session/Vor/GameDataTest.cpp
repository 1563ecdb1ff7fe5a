// The session and its counters: the record, the change events, the mirroring into the machines'
// globals, the debug session of a scenario scene opened by itself, and the end of a session.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Scene.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"
#include "tests/session/Vor/SessionFixture.h"

namespace vortest {
namespace {

/// Records every change event of the live GameData as "Name=value", and the global of the
/// counter as the listener saw it.
struct Listener {
    // Filled in the order of the calls, so a comparison with a list checks the order of the events
    // too.
    std::vector<std::string> events;
    // The global is read during the callback. "Round=2 global 0" therefore proves that the event
    // is raised before the new value is mirrored.
    void Round(int v) { events.push_back("Round=" + std::to_string(v) + " global " + std::to_string(GlobalInt("Round"))); }
    void Monsters(int v) {
        events.push_back("Monsters=" + std::to_string(v) + " global " + std::to_string(GlobalInt("MonsterCount")));
    }
    void Total(int v) { events.push_back("Total=" + std::to_string(v)); }
    void Unspent(int v) { events.push_back("Unspent=" + std::to_string(v)); }
    // The object and the method together identify a registration: the same pair added twice is
    // called once, and the same pair is needed to unregister it.
    void Listen() {
        GameData::RegisterRoundChanged(this, &Listener::Round);
        GameData::RegisterMonsterCountChanged(this, &Listener::Monsters);
        GameData::RegisterTotalThreatChanged(this, &Listener::Total);
        GameData::RegisterUnspentThreatChanged(this, &Listener::Unspent);
    }
};

using GameDataTest = SessionFixture;

TEST_F(GameDataTest, InitializeResetsTheGlobalsStoresTheRecordAndHandsOverTheParty) {
    EXPECT_FALSE(GameData::IsInitialized());
    EXPECT_EQ(GameData::PlayerCount(), -1);  // no session: the aggression cap is 5
    EXPECT_EQ(GameData::Round(), 0);
    EXPECT_EQ(GameData::Scenario(), nullptr);
    // The cap is the player count plus 6. Without a session the count is -1, which gives 5; two
    // players give 8 and an empty party gives 6.
    GameData::SetAggression(20);
    EXPECT_EQ(GameData::Aggression(), 5);

    // Leftovers as from an earlier session. Initialize has to clear them, or the new session would
    // start in the horror step with three monsters.
    Vor_Globals::SetFsmGlobalBool("IsHorrorStep", true);
    Vor_Globals::SetFsmGlobalInt("MonsterCount", 3);
    auto record = Record({3, 1});
    GameData::Initialize(record);
    EXPECT_EQ(GameData::GetGameData(), record);
    EXPECT_EQ(GameData::Scenario(), database->GetScenario(1));
    EXPECT_EQ(GameData::ScenarioVariant()->name(), "Sc_v1");
    EXPECT_FALSE(Vor_Globals::IsHorrorStep());
    EXPECT_EQ(GameData::MonsterCount(), 0);
    EXPECT_EQ(GameData::PlayerCount(), 2);
    EXPECT_EQ(GlobalInt("PlayerCount"), 2);
    EXPECT_EQ(Vor_InvestigatorManager::Investigators, record->Investigators);
    // The record starts at round 1, but Initialize does not mirror it, so the record and the
    // global differ until SetRound is called.
    EXPECT_EQ(GameData::Round(), 1);
    EXPECT_EQ(GlobalInt("Round"), 0);  // until set

    // The setter writes the global only.
    GameData::SetPlayerCount(4);
    EXPECT_EQ(GlobalInt("PlayerCount"), 4);
    EXPECT_EQ(GameData::PlayerCount(), 2);
    GameData::SetAggression(20);
    // Still 2 + 6. If the cap were taken from the global that was just set to 4, this would be 10.
    EXPECT_EQ(GameData::Aggression(), 8);

    // An empty party is a count of 0.
    GameData::Initialize(Record({}));
    EXPECT_EQ(GameData::PlayerCount(), 0);
    GameData::SetAggression(20);
    EXPECT_EQ(GameData::Aggression(), 6);
}

TEST_F(GameDataTest, CountersChangeTheRecordAndTheGlobalsAndRaiseTheirEventsInOrder) {
    GameData::Initialize(Record({1, 2, 3}));
    // Needed for the round and threat steps, which are ignored while no GameData object exists.
    AddGameData();
    Listener listener;
    listener.Listen();
    listener.Listen();  // registering twice listens once

    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> events;
    };
    // The steps build on each other and must stay in this order. Unspent threat goes 3, then 3 - 5
    // = -2, then -1, with no floor at 0, while the total stays at 3 because spending and refunding
    // do not touch it.
    const std::vector<Step> steps = {
        {"round with its event: the event before the global", [] { GameData::SetRound(2, true); }, {"Round=2 global 0"}},
        {"round without its event", [] { GameData::SetRound(3, false); }, {}},
        {"a new monster count: the event before the global", [] { GameData::SetMonsterCount(4); },
         {"Monsters=4 global 0"}},
        {"the same monster count", [] { GameData::SetMonsterCount(4); }, {}},
        {"threat gained: unspent before total", [] { GameData::AddThreat(3); }, {"Unspent=3", "Total=3"}},
        {"spent below 0", [] { GameData::SpendThreat(5); }, {"Unspent=-2"}},
        {"refunded", [] { GameData::RefundThreat(1); }, {"Unspent=-1"}},
        {"aggression capped at the party + 6", [] { GameData::SetAggression(20); }, {}},
    };
    for (const Step& step : steps) {
        listener.events.clear();
        step.run();
        EXPECT_EQ(listener.events, step.events) << step.what;
    }
    const GameDataModel& record = *GameData::GetGameData();
    // The step without an event still changed both the record and the global; only the
    // notification was left out.
    EXPECT_EQ(record.Round, 3);
    EXPECT_EQ(GlobalInt("Round"), 3);
    EXPECT_EQ(GlobalInt("MonsterCount"), 4);
    EXPECT_EQ(GameData::TotalThreat(), 3);
    EXPECT_EQ(record.TotalThreat, 3);
    EXPECT_EQ(GameData::UnspentThreat(), -1);
    EXPECT_EQ(record.UnspentThreat, -1);
    // Three investigators allow 3 + 6 = 9 of the 20 asked for.
    EXPECT_EQ(GameData::Aggression(), 9);

    GameData::SetIsFireBurning(true);
    EXPECT_TRUE(GameData::IsFireBurning());
    EXPECT_TRUE(Vor_Globals::CheckFsmGlobalFlag("FEATURE/FIRE"));

    // Only this one handler is removed. The next gain changes both threat counters, but just the
    // total is reported.
    GameData::UnregisterUnspentThreatChanged(&listener, &Listener::Unspent);
    listener.events.clear();
    GameData::AddThreat(1);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"Total=4"}));
}

// Initialize alone makes a session that can be read, yet the round and threat setters also need
// the component in the scene. They return quietly and leave the record and the globals as they
// were.
TEST_F(GameDataTest, WithoutAGameDataObjectTheSettersThatNeedOneDoNothing) {
    GameData::Initialize(Record({1}));
    GameData::SetRound(5, true);
    GameData::SetTotalThreat(4);
    GameData::SetUnspentThreat(4);
    GameData::AddThreat(2);
    GameData::SpendThreat(1);
    EXPECT_EQ(GameData::Round(), 1);
    EXPECT_EQ(GameData::TotalThreat(), 0);
    EXPECT_EQ(GameData::UnspentThreat(), 0);
    EXPECT_EQ(GlobalInt("Round"), 0);
    EXPECT_EQ(GlobalInt("TotalThreat"), 0);
    // The monster count lives in its global alone.
    GameData::SetMonsterCount(2);
    EXPECT_EQ(GameData::MonsterCount(), 2);
}

TEST_F(GameDataTest, TheEndOfTheSceneEndsTheSession) {
    GameData::Initialize(Record({1}));
    // Kept so that the object destroyed below is the one that owns the session and not the
    // duplicate.
    GameData* data = AddGameData();
    Listener listener;
    listener.Listen();
    // A second GameData removes itself and leaves the session alone.
    AddGameData();
    // One frame gives the duplicate time to remove itself before the session is checked.
    world.Step();
    EXPECT_TRUE(GameData::IsInitialized());

    // Takes effect at once, so the checks below need no further frame.
    engine::DestroyImmediate(data->gameObject());
    EXPECT_FALSE(GameData::IsInitialized());
    EXPECT_FALSE(GameData::InstanceExists());
    EXPECT_EQ(GameData::PlayerCount(), -1);
    // A new object of the next scene does not hear the old listeners.
    GameData::Initialize(Record({1}));
    AddGameData();
    // Raises a real event. If the registrations had outlived the first object, the listener would
    // record it.
    GameData::SetRound(2, true);
    EXPECT_TRUE(listener.events.empty());
}

class DebugSessionTest : public SessionFixture {
protected:
    /// Loads a scene of that name holding a GameData whose debug party is Inv_C then Inv_A.
    void OpenScene(const std::string& name) {
        // The scene text names its component by type, and this registration is what lets the
        // builder create it.
        engine::assets::Register<GameData>("GameData");
        auto file = engine::assets::SceneFile::FromText(
            R"({"objects": [{"name": "Session", "components": [
                   {"type": "GameData", "_debugInvestigators": ["Inv_C", "Inv_A"]}]}]})",
            name + ".scene.json");
        ASSERT_TRUE(file.ok()) << file.error().message;
        // Shared because the loader registered below is kept by the scene manager and may run
        // after this function has returned. The lambda holds its own reference.
        std::shared_ptr<const engine::assets::SceneFile> scene = std::move(file).value();
        engine::SceneManager::RegisterScene(name, [scene](engine::Scene&) -> engine::Result<void> {
            // Only the first build error is passed on; it makes LoadScene fail and so stops the
            // helper with its text.
            const auto errors = engine::assets::BuildSceneObjects(*scene);
            if (!errors.empty()) return engine::MakeError(errors.front().ToString());
            return {};
        });
        auto loaded = engine::SceneManager::LoadScene(name);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    }
};

TEST_F(DebugSessionTest, AScenarioSceneOpenedByItselfMakesItsOwnSession) {
    VorDBManager::Reset();  // the database arrives a few frames later
    // The scene's name is the key: the session looks for the variant called "Sc_v2" and takes the
    // scenario from it.
    OpenScene("Sc_v2");
    // Frames without a database must be waited out. The error count at the end also covers them,
    // so the wait may not log an error.
    world.Step(3);
    EXPECT_FALSE(GameData::IsInitialized());
    VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(MakeDatabase(kTinyDatabase)));
    // The fixture's pointer is renewed because the lookups below have to compare against the new
    // database, not the one that was reset.
    database = VorDBManager::DB();
    world.Step(2);

    ASSERT_TRUE(GameData::IsInitialized());
    EXPECT_TRUE(GameData::IsDebugGame());
    EXPECT_FALSE(GameData::IsSavedGame());
    EXPECT_EQ(GameData::Scenario(), database->GetScenario(1));
    EXPECT_EQ(GameData::ScenarioVariant(), database->GetVariantByName("Sc_v2"));
    EXPECT_EQ(GameData::Round(), 1);
    const std::vector<InvestigatorModel*> party = GameData::GetGameData()->Investigators;
    ASSERT_EQ(party.size(), 2u);
    // Inv_C and Inv_A resolve to ids 3 and 1, in the order given in the scene and not sorted by
    // id.
    EXPECT_EQ(party[0]->Id(), 3);
    EXPECT_EQ(party[1]->Id(), 1);
    EXPECT_EQ(GlobalInt("PlayerCount"), 2);
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

TEST_F(DebugSessionTest, ASceneOfNoScenarioLogsAndMakesNoSession) {
    // The database is present from the start here, so the name is looked up and not found, which
    // is an error and not a reason to wait.
    OpenScene("Workbench");
    world.Step(2);
    EXPECT_FALSE(GameData::IsInitialized());
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "Unable to find the scenario/variant associated with this scene!"));
}

TEST_F(GameDataTest, TheGlobalHelpersFollowTheDeclaredGlobals) {
    // Every name the game mirrors is declared by the built-in asset, with the kind it is used as.
    for (const char* name : {"Round", "PlayerCount", "MonsterCount", "TotalThreat", "UnspentThreat", "Aggression"})
        EXPECT_NE(engine::fsm::Globals::Find(engine::fsm::VariableType::Int, name), nullptr) << name;
    for (const char* name : {"IsHorrorStep", "FEATURE/FIRE"})
        EXPECT_NE(engine::fsm::Globals::Find(engine::fsm::VariableType::Bool, name), nullptr) << name;

    Vor_Globals::SetIsHorrorStep(true);
    EXPECT_TRUE(Vor_Globals::IsHorrorStep());
    EXPECT_FALSE(Vor_Globals::CheckFsmGlobalFlag(""));
    EXPECT_FALSE(Vor_Globals::CheckFsmGlobalFlag("Undeclared"));
    EXPECT_FALSE(Vor_Globals::CheckFsmGlobalFlag("Round"));  // an int, not a flag
    // Setting a global that is not declared is ignored: it does not create the variable, as the
    // lookup below shows.
    Vor_Globals::SetFsmGlobalBool("Undeclared", true);
    Vor_Globals::SetFsmGlobalInt("Undeclared", 3);
    EXPECT_EQ(engine::fsm::Globals::Find("Undeclared"), nullptr);
    // Returns the horror step set above to false, as Initialize needs for a new session.
    Vor_Globals::ResetFsmGlobals();
    EXPECT_FALSE(Vor_Globals::IsHorrorStep());
    EXPECT_FALSE(Vor_Globals::IsShowingMessage());

    // A small table with two languages is enough: IsThai depends on the language chosen, not on
    // any text.
    ASSERT_TRUE(engine::ui::Localization::LoadCsv("KEY,English,Thai\nHELLO,Hello,Sawasdee\n", "test").ok());
    engine::ui::Localization::SetLanguage("Thai");
    EXPECT_TRUE(Vor_Globals::IsThai());
    // Switching back shows that the answer follows the current language and is not remembered from
    // the first call.
    engine::ui::Localization::SetLanguage("English");
    EXPECT_FALSE(Vor_Globals::IsThai());
}

}  // namespace
}  // namespace vortest
