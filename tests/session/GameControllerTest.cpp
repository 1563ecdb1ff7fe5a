// The game controller: the neutral answers without one, the phase table with its saves, round and
// aggression, the phase of a loaded save, the input delay on the clock, and the collections a game
// start ties up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/Common/Nodes/BoardGuards.h"
#include "session/GameController.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/ItemModel.h"
#include "session/Models/Scenario.h"
#include "session/Vor/Vor_LevelLoader.h"
#include "tests/session/Vor/SessionFixture.h"

namespace vortest {
namespace {

class GameControllerTest : public SessionFixture {
protected:
    /// A session of `investigators`, its controller, and the first frame (Setup).
    GameController* StartController(const std::vector<int>& investigators) {
        GameData::Initialize(Record(investigators));
        AddGameData();
        auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->PhaseChanged.Add([this](GamePhase p) { events.push_back("Phase=" + std::string(engine::assets::EnumName(p))); });
        GameData::RegisterRoundChanged(this, &GameControllerTest::OnRound);
        world.Step();
        return controller;
    }
    void OnRound(int round) { events.push_back("Round=" + std::to_string(round)); }

    /// The round in the session record on disk; -1 when there is none.
    static int SavedRound() {
        if (!std::filesystem::exists(GameData::GameDataPath())) return -1;
        auto read = GameData::ReadGameDataFromDisk(GameData::GameDataPath());
        return read ? (*read)->Round : -1;
    }
    static ItemModel* Item(const char* itemName) {
        for (const auto& item : VorDBManager::DB()->Items())
            if (item->name() == itemName) return item.get();
        return nullptr;
    }
    static int Free(const char* itemName) { return VorDBManager::CollectionManager()->GetAvailableCount(Item(itemName)); }

    std::vector<std::string> events;
};

TEST_F(GameControllerTest, WithoutAControllerEveryOperationIsNeutral) {
    GameController::StartGame();
    GameController::EndCurrentPhase(true);
    GameController::SetInputDelay(1.0f);
    GameController::QuitToTitlescreen(true);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Invalid);
    EXPECT_TRUE(GameController::IsGameOver());
    EXPECT_FALSE(GameController::CanSave());
    EXPECT_EQ(GameController::InputDelay(), 0.0f);
    EXPECT_EQ(GameController::CurrentObjective(), nullptr);
    EXPECT_EQ(GameController::CurrentWinCutscene(), Cutscene::INVALID);
    EXPECT_EQ(Qor::Common::BoardGuards::Installed(), nullptr);
    EXPECT_EQ(SavedRound(), -1);
}

TEST_F(GameControllerTest, ThePhaseTableSavesOnlyInTheInvestigatorPhaseAndCapsAggression) {
    GameController* controller = StartController({1, 2});  // two players: the cap is 8
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Setup);
    EXPECT_FALSE(GameController::IsGameOver());
    EXPECT_NE(Qor::Common::BoardGuards::Installed(), nullptr);

    GameController::EndCurrentPhase(false);
    EXPECT_EQ(events, (std::vector<std::string>{"Round=1", "Phase=Investigator"}));
    EXPECT_EQ(SavedRound(), -1);
    EXPECT_TRUE(GameController::CanSave());

    // Saved while still in the Investigator phase.
    GameController::EndCurrentPhase(true);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Mythos);
    EXPECT_EQ(SavedRound(), 1);
    EXPECT_FALSE(GameController::CanSave());

    // From Mythos: the round and aggression change first, the save sees them.
    Vor_Globals::SetIsHorrorStep(true);
    GameData::SetAggression(7);
    GameController::EndCurrentPhase(true);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    EXPECT_EQ(GameData::Round(), 2);
    EXPECT_EQ(SavedRound(), 2);
    EXPECT_EQ(GameData::Aggression(), 8);
    EXPECT_FALSE(Vor_Globals::IsHorrorStep());
    GameController::EndCurrentPhase(false);
    GameController::EndCurrentPhase(false);
    EXPECT_EQ(GameData::Aggression(), 8);
    EXPECT_EQ(events.back(), "Phase=Investigator");

    // A quit with a save during the Mythos phase writes nothing.
    GameController::EndCurrentPhase(false);
    std::filesystem::remove(GameData::GameDataPath());
    GameController::QuitToTitlescreen(true);
    EXPECT_EQ(SavedRound(), -1);

    engine::DestroyImmediate(controller->gameObject());
    EXPECT_EQ(Qor::Common::BoardGuards::Installed(), nullptr);
}

TEST_F(GameControllerTest, LoadPhaseSetsTheSavedPhaseWithoutAnEvent) {
    StartController({1});
    GameController::LoadPhase(GamePhase::Setup);
    GameController::LoadPhase(GamePhase::Invalid);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Setup);
    Vor_Globals::SetIsHorrorStep(true);
    GameController::LoadPhase(GamePhase::Investigator);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    EXPECT_FALSE(Vor_Globals::IsHorrorStep());
    GameController::LoadPhase(GamePhase::Mythos);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Mythos);
    EXPECT_TRUE(events.empty());
}

TEST_F(GameControllerTest, TheInputDelayIsCappedAndRunsDownWithGameTime) {
    StartController({1});
    GameController::SetInputDelay(5.0f);
    EXPECT_EQ(GameController::InputDelay(), 2.0f);
    Qor::Common::BoardGuards::AddInputDelay(0.5f);
    EXPECT_EQ(GameController::InputDelay(), 2.0f);
    world.StepSeconds(1.5);
    EXPECT_NEAR(GameController::InputDelay(), 0.5f, 0.05f);
    EXPECT_TRUE(Qor::Common::BoardGuards::IsInputDelayed());
    world.StepSeconds(0.6);
    EXPECT_EQ(GameController::InputDelay(), 0.0f);
    EXPECT_FALSE(Qor::Common::BoardGuards::IsNodeInputBlocked());
}

TEST_F(GameControllerTest, CollectionsTakeTheTiedUpCopiesAndSpawnNoItemAlreadyInTheScene) {
    // Two lamps owned, one already standing on the board.
    for (auto& entry : Product("QUV20")->Items)
        if (entry.item.get()->name() == "It_Lamp") entry.count = 2;
    StartController({1});
    ::Scenario* scenario = GameData::Scenario();
    scenario->InitialItemsAlreadyInScene().push_back(ContentRef<ItemModel>(Item("It_Lamp")));

    // No list yet and not a debug game: a warning, nothing spawned.
    GameController::Instance()->InitializeCollections();
    EXPECT_TRUE(world.log().Has(engine::LogType::Warning, GameController::kNoStartingItems));
    EXPECT_EQ(Free("It_Gun"), 0);    // blacklisted
    EXPECT_EQ(Free("It_Rope"), 0);   // reserved
    EXPECT_EQ(Free("It_Lamp"), 1);   // in the scene
    EXPECT_EQ(Free("It_Knife"), 1);  // not spawned

    // The list names the lamp (in the scene), the knife, and the relic twice (one copy owned).
    scenario->GeneratedStartingItems = std::make_shared<std::vector<ItemModel*>>(
        std::vector<ItemModel*>{Item("It_Lamp"), Item("It_Knife"), Item("It_Relic"), Item("It_Relic"), nullptr});
    GameController::Instance()->InitializeCollections();
    EXPECT_EQ(Free("It_Lamp"), 1);
    EXPECT_EQ(Free("It_Knife"), 0);
    EXPECT_EQ(Free("It_Relic"), 0);

    // A saved game spawns nothing: its items come back from the save.
    GameData::GetGameData()->IsSavedGame = true;
    GameController::Instance()->InitializeCollections();
    EXPECT_EQ(Free("It_Knife"), 1);
}

TEST_F(GameControllerTest, AContinuedGameWhoseSaveCannotBeReadReturnsToTheTitleAndKeepsTheFiles) {
    engine::SceneManager::RegisterScene("TitleScreen", [](engine::Scene&) { return engine::Result<void>(); });
    engine::GameObject* root = engine::GameObject::Create("AppRoot");
    engine::DontDestroyOnLoad(root);
    root->AddComponent<Vor_LevelLoader>();
    WriteSaveFile();  // an empty file: no save record in it
    StartController({1});
    ASSERT_TRUE(GameData::SaveGameData());
    GameData::GetGameData()->IsSavedGame = true;

    GameController::StartGame();
    world.StepSeconds(1.5);
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "The saved game could not be read; returning to the title screen."));
    EXPECT_NE(engine::SceneManager::GetSceneByName("TitleScreen"), nullptr);
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(Qor::Common::GameSerializer::kFilePath()));
    EXPECT_TRUE(std::filesystem::exists(GameData::GameDataPath()));
}

}  // namespace
}  // namespace vortest
