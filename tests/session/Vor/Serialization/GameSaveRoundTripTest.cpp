// A game of the sample scenario saved in round 3 and continued in a fresh copy of its scene:
// counters, phase, objective, endings, monsters (placed, spawned, dead, without toughness), items
// (with four options, collected), tiles, rooms, the mythos deck and queue all come back. Quitting
// the game drops every registration with the save.

#include <algorithm>
#include <string>
#include <vector>

#include "GameSaveWorld.h"
#include "engine/fsm/Globals.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/MythosEventModel.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"
#include "session/Vor/Serialization/Vor_NodeSerializer.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "session/Vor/Vor_Globals.h"
#include "session/Vor/Vor_LevelLoader.h"

namespace gamesave_test {
namespace {

// A search through the array by name that skips empty slots. It returns null when no record has
// the name; otherwise the pointer belongs to the array and must not be deleted.
template <class Model>
Model* Record(const RecordArray<Model>& records, const std::string& name) {
    for (const auto& r : records)
        if (r && r->name() == name) return r.get();
    return nullptr;
}
MonsterModel* Monster(const char* name) { return Record(VorDBManager::DB()->Monsters(), name); }
ItemModel* Item(const char* name) { return Record(VorDBManager::DB()->Items(), name); }
// How many copies of a model the collection still has to give. The round trip compares this before
// and after to see that a load neither takes a copy twice nor returns one twice.
int Free(const FeatureModel* model) { return VorDBManager::CollectionManager()->GetAvailableCount(model); }

// A null card becomes -1 instead of being dereferenced, so a damaged pile shows up as a readable
// difference between two lists.
std::vector<int> Ids(const std::vector<MythosEventModel*>& pile) {
    std::vector<int> ids;
    for (const MythosEventModel* e : pile) ids.push_back(e ? e->Id() : -1);
    return ids;
}
std::vector<std::string> Queue() {
    std::vector<std::string> names;
    for (const auto& e : Vor_MythosManager::Instance()->StoryEventList) names.push_back(e ? e->gameObject()->name() : "null");
    return names;
}
// Looks through the components in the scene and not through the registry. A monster spawned twice
// by a load is therefore seen even if only one of the two was registered.
std::vector<Vor_NodeMonster*> MonstersNamed(const std::string& key) {
    std::vector<Vor_NodeMonster*> out;
    for (Vor_NodeMonster* m : engine::FindObjectsOfType<Vor_NodeMonster>(false))
        if (m->MonsterName() && m->MonsterName()->Key == key) out.push_back(m);
    return out;
}

class GameSaveRoundTripTest : public GameSaveWorld {};

// Builds a varied game through the same calls play uses, saves it, continues in a new scene and
// compares piece by piece. Expected counts that depend on the collection or the shuffle are taken
// before the save; the others are written out.
TEST_F(GameSaveRoundTripTest, AContinuedGameComesBackAsItWasSaved) {
    StartNewGame();
    const std::string nodes = "Map/Nodes/";
    auto* wraith = At<Vor_NodeMonster>(nodes + "Monster_CellarWraith");  // placed, will die (5 of 5)
    auto* scarecrow = At<Vor_NodeMonster>(nodes + "Monster_OrchardScarecrow");
    auto* ledger = At<Vor_NodeItem>(nodes + "Item_OrchardLedger");
    ASSERT_TRUE(wraith && scarecrow && ledger);

    // An earlier save without an objective.
    SaveGame();
    // These values are set after the earlier save, so only the second save holds them. Finding
    // them again later also shows that the second save replaced the first.
    GameData::SetRound(3, false);
    GameData::SetTotalThreat(7);
    GameData::SetUnspentThreat(2);

    scarecrow->Reveal(true, false);
    // Damage, cooldown and copy id get three different numbers, so a value restored into the wrong
    // field cannot go unnoticed.
    scarecrow->SetDamageCount(1);
    scarecrow->SetCooldown(2);
    scarecrow->SetCopyID(4);
    wraith->Reveal(true, false);
    const int freeWraithsBeforeDeath = Free(wraith->Model());
    Manager<Vor_NodeMonster>::RemoveItem(wraith);  // killed: its death sequence runs to its end
    ASSERT_TRUE(wraith->IsDead());
    ASSERT_TRUE(wraith->Fsm()->machine().IsFinished());
    const int freeWraiths = Free(wraith->Model());
    // The death gives exactly one copy back to the collection. The count after it is the one the
    // continued game must show again.
    ASSERT_EQ(freeWraiths, freeWraithsBeforeDeath + 1);
    // The second argument gives the husk a name key other than that of its model, so the load has
    // to restore the key itself and not derive it from the model.
    Vor_NodeMonster* husk = Vor_MonsterManager::SpawnMonster(Monster("Monster_RootHusk"), "MONSTER_ROOT_HUSK_ELDER");
    ASSERT_NE(husk, nullptr);
    husk->SetDamageCount(3);
    husk->SetCopyID(2);
    Vor_NodeMonster* crow = Vor_MonsterManager::SpawnMonster(Monster("Monster_Blightcrow"), "");
    // With 2 damage against a toughness of 0, a plain comparison of the two would call this
    // monster dead. The save has to keep the 0, and the load must not take it for a kill.
    crow->Toughness = 0;
    crow->SetDamageCount(2);

    Vor_NodeItem* lantern = Vor_ItemManager::SpawnItem(Item("Item_Lantern"));
    ASSERT_NE(lantern, nullptr);
    // Fills all four options with different texts, so a lost or swapped slot is found by its
    // number.
    for (int i = 0; i < 4; ++i)
        lantern->SetInteractionOption(i, std::make_shared<LocalizationPacket>("ITEM_OPTION_" + std::to_string(i)),
                                      "OPTION " + std::to_string(i));
    ledger->Reveal(true, false);
    ledger->Hide(false);  // collected: registered, off the board
    // Counted after the spawn, so the lantern's copy is already taken. The same number after the
    // continue means the restored lantern took one copy and no more.
    const int freeLanterns = Free(lantern->Model());

    // The order makes the two tiles differ: the barn is revealed before the tiles are cleared and
    // the press house after it. Later the barn must count as revealed at some time, and the press
    // house as revealed in the current round.
    At<Vor_MapTile>("Map/Tiles/Barn")->Reveal(true, false);
    Vor_MapTileManager::ClearTiles(true);  // a round went by
    At<Vor_MapTile>("Map/Tiles/PressHouse")->Reveal(true, false);

    const VorDatabase* db = VorDBManager::DB();
    // Two rooms with only the second current, so the load has to restore the mark on the right one
    // as well as the number of rooms.
    Vor_RoomManager::AddRoom(db->GetRoomById(4), false);
    Vor_RoomManager::AddRoom(db->GetRoomById(1), true);

    MythosEventDeckManager* deck = Vor_MythosManager::Instance()->MythosDeck.get();
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->GetDrawCards().size(), 6u);
    MythosEventModel* discarded = Vor_MythosManager::GetRandomMythos();  // drawn: on top of the discards
    ASSERT_NE(discarded, nullptr);
    // Taken after the draw, so it holds the five remaining cards in their order, which the
    // restored pile must repeat exactly.
    const std::vector<int> draw = Ids(deck->GetDrawCards());
    Vor_MythosManager::AddEvent(At<Vor_MythosEvent>("Mythos/The Bell Tolls"));
    Vor_MythosManager::AddEvent(At<Vor_MythosEvent>("Mythos/The Roots Stir"));

    GameController::SetCurrentObjective(std::make_shared<LocalizationPacket>("OBJECTIVE_FIND_THE_LEDGER"));
    GameController::SetCurrentWinCutscene(Cutscene::GHO_GoodEnding);
    Vor_InGameMenuManager::ChangeLoseScenarioCutscene(Cutscene::GHO_BadEnding);
    SaveGame();
    ASSERT_FALSE(log.Contains("Save Error"));

    // The continue: a fresh scene, a session record of other counters, the menu's default ending.
    Vor_InGameMenuManager::LoseScenarioCutscene = Cutscene::All_InvestigatorDeath;
    auto session = Session(true);
    // The session's counters of 9, 11 and 5 differ from the saved 3, 7 and 2, so the checks can
    // tell which source the continued game took them from.
    session->Round = 9;
    session->TotalThreat = 11;
    session->UnspentThreat = 5;
    log.Clear();
    // From here on the node pointers of the first game must not be used, because the scene they
    // belong to is replaced. The blocks below fetch their nodes again by path.
    StartGame(session);
    EXPECT_FALSE(log.Contains("Load Error")) << "no entry of the save failed";
    EXPECT_FALSE(log.Contains("Unable to find object"));

    {
        SCOPED_TRACE("counters from the saved globals, phase, objective and endings");
        EXPECT_EQ(GameData::Round(), 3);
        EXPECT_EQ(GameData::TotalThreat(), 7);
        EXPECT_EQ(GameData::UnspentThreat(), 2);
        EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
        ASSERT_NE(GameController::CurrentObjective(), nullptr);
        EXPECT_EQ(GameController::CurrentObjective()->Key, "OBJECTIVE_FIND_THE_LEDGER");
        EXPECT_EQ(GameController::CurrentWinCutscene(), Cutscene::GHO_GoodEnding);
        EXPECT_EQ(Vor_InGameMenuManager::LoseScenarioCutscene, Cutscene::GHO_BadEnding);
    }
    {
        SCOPED_TRACE("monsters");
        scarecrow = At<Vor_NodeMonster>(nodes + "Monster_OrchardScarecrow");
        wraith = At<Vor_NodeMonster>(nodes + "Monster_CellarWraith");
        EXPECT_TRUE(scarecrow->IsVisible());
        EXPECT_EQ(scarecrow->DamageCount(), 1);
        EXPECT_EQ(scarecrow->Cooldown(), 2);
        EXPECT_EQ(scarecrow->CopyID(), 4);
        EXPECT_GE(Manager<Vor_NodeMonster>::IndexOf(scarecrow), 0);
        EXPECT_TRUE(wraith->IsDead());
        EXPECT_EQ(Manager<Vor_NodeMonster>::IndexOf(wraith), -1) << "the dead monster leaves the registry";
        // Equal to the count after the death, so restoring a dead monster does not return its copy
        // a second time.
        EXPECT_EQ(Free(wraith->Model()), freeWraiths) << "its copy is back, once";
        EXPECT_FALSE(wraith->IsExecutingDeathSequence()) << "the restored end, not a new death";
        EXPECT_NE(wraith->Fsm()->machine().activeStateName(), "Dying");

        // Exactly one: the husk is neither lost nor created a second time by the load.
        const auto husks = MonstersNamed("MONSTER_ROOT_HUSK_ELDER");
        ASSERT_EQ(husks.size(), 1u);
        EXPECT_TRUE(husks[0]->WasGenerated());
        EXPECT_EQ(husks[0]->Model(), Monster("Monster_RootHusk"));
        EXPECT_EQ(husks[0]->DamageCount(), 3);
        EXPECT_EQ(husks[0]->CopyID(), 2);
        EXPECT_TRUE(husks[0]->IsVisible());
        const auto crows = MonstersNamed("MONSTER_BLIGHTCROW");
        ASSERT_EQ(crows.size(), 1u);
        EXPECT_EQ(crows[0]->Toughness, 0);
        EXPECT_FALSE(crows[0]->IsDead()) << "toughness 0 is never dead";
        // The scarecrow, the husk and the blightcrow. The wraith is still in the scene but dead,
        // and so not registered.
        EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), 3);
        auto* drawer = Vor_MonsterMenuViewManager::Live();
        ASSERT_NE(drawer, nullptr);
        EXPECT_EQ(drawer->items().size(), 3u) << "one drawer entry a monster";
        for (Vor_NodeMonster* m : {scarecrow, husks[0], crows[0]}) EXPECT_NE(drawer->FindEntry(m), nullptr);
    }
    {
        SCOPED_TRACE("items");
        ledger = At<Vor_NodeItem>(nodes + "Item_OrchardLedger");
        EXPECT_FALSE(ledger->IsVisible()) << "a collected item stays hidden";
        const auto registered = Manager<Vor_NodeItem>::FindItems(nullptr);
        ASSERT_TRUE(registered);
        EXPECT_EQ(std::count(registered->begin(), registered->end(), ledger), 1) << "registered once";
        // The ledger was placed in the scene, so the generated mark picks out the lantern.
        Vor_NodeItem* item = Manager<Vor_NodeItem>::FindItem([](Vor_NodeItem* i) { return i->WasGenerated(); });
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Model(), Item("Item_Lantern"));
        ASSERT_TRUE(item->Interactions());
        // Compares key and event of each slot together, so a pair whose halves were restored to
        // different slots fails.
        for (int i = 0; i < 4; ++i) {
            const auto& option = (*item->Interactions())[static_cast<std::size_t>(i)];
            ASSERT_NE(option.Localization, nullptr);
            EXPECT_EQ(option.Localization->Key, "ITEM_OPTION_" + std::to_string(i));
            EXPECT_EQ(option.EventName, "OPTION " + std::to_string(i));
        }
        EXPECT_EQ(Free(item->Model()), freeLanterns);
        // The ledger and the lantern. A collected item stays registered though it is hidden.
        EXPECT_EQ(Manager<Vor_NodeItem>::Count(), 2);
        auto* drawer = Vor_ItemMenuViewManager::Live();
        ASSERT_NE(drawer, nullptr);
        EXPECT_EQ(drawer->items().size(), 1u) << "the placed ledger's entry; the lantern has none";
        EXPECT_NE(drawer->FindEntry(ledger), nullptr);
    }
    {
        SCOPED_TRACE("tiles and rooms");
        auto* pressHouse = At<Vor_MapTile>("Map/Tiles/PressHouse");
        auto* barn = At<Vor_MapTile>("Map/Tiles/Barn");
        auto* cellar = At<Vor_MapTile>("Map/Tiles/CellarStairs");
        EXPECT_TRUE(Vor_MapTileManager::HasTileBeenRevealed(pressHouse, true));
        EXPECT_FALSE(Vor_MapTileManager::HasTileBeenRevealed(barn, true));
        EXPECT_TRUE(Vor_MapTileManager::HasTileBeenRevealed(barn, false));
        // The cellar stairs were never revealed, which shows that a load does not simply mark
        // every tile.
        EXPECT_FALSE(Vor_MapTileManager::HasTileBeenRevealed(cellar, false));
        EXPECT_FALSE(cellar->IsVisible());
        EXPECT_EQ(Vor_RoomManager::GetRoomCount(false), 2);
        EXPECT_EQ(Vor_RoomManager::GetRoomCount(true), 1);
        // Compares with the record fetched before the continue, so this relies on the database
        // staying the same object across the two games.
        EXPECT_EQ(Vor_RoomManager::GetCurrentRoom(), db->GetRoomById(1));
    }
    {
        SCOPED_TRACE("mythos deck and queue");
        MythosEventDeckManager* loadedDeck = Vor_MythosManager::Instance()->MythosDeck.get();
        ASSERT_NE(loadedDeck, nullptr);
        // Order counts as well as content: a deck shuffled again on load would hold the same cards
        // and still fail.
        EXPECT_EQ(Ids(loadedDeck->GetDrawCards()), draw);
        EXPECT_EQ(Ids(loadedDeck->GetDiscardCards()), std::vector<int>{discarded->Id()});
        // The event added last, The Roots Stir, stands first in the restored list.
        EXPECT_EQ(Queue(), (std::vector<std::string>{"The Roots Stir", "The Bell Tolls"}));
    }
}

// Covers two ends of a game's life: a save made before any objective was set must load as null and
// not as an empty objective, and quitting must clear the registrations that the static serializer
// registry would otherwise keep.
TEST_F(GameSaveRoundTripTest, ASaveWithoutObjectiveRestoresNoneAndQuittingEmptiesTheRegistries) {
    // Quitting loads the title screen, so a scene of that name must exist. An empty one is enough,
    // as only the change of scene matters.
    engine::SceneManager::RegisterScene(Vor_Globals::SCENE_NAME_TITLESCREEN, [](engine::Scene&) { return engine::Result<void>(); });
    engine::GameObject* root = engine::GameObject::Find("AppRoot");
    // The loader sits on AppRoot, which stays when the game's scenes go, so its state can still be
    // asked while the quit is under way.
    auto* loader = root->AddComponent<Vor_LevelLoader>();

    StartNewGame();
    SaveGame();
    StartGame(Session(true));
    EXPECT_EQ(GameController::CurrentObjective(), nullptr);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);

    // A node that outlives the game's scenes, registered while the game's serializer lives: only
    // the quit's reset drops its registration.
    auto* lasting = root->AddComponent<Vor_NodeBase>()->GetComponent<Vor_NodeSerializer>();
    // Lets the world run one step before the registration is checked. Without this check the last
    // line would also pass for a node that was never registered.
    world.Step(1);
    ASSERT_TRUE(Qor::Common::GameSerializer::IsRegistered(lasting));

    GameController::QuitToTitlescreen(false);
    // The quit runs over several steps, so the test steps the world until the loader reports that
    // it is done, and fails if that does not happen.
    ASSERT_TRUE(StepUntil([loader] { return !loader->IsRoadRunning(); }));
    // `lasting` can still be passed here because its object was not part of the scene that was
    // unloaded.
    EXPECT_FALSE(Qor::Common::GameSerializer::IsRegistered(lasting));
}

}  // namespace
}  // namespace gamesave_test
