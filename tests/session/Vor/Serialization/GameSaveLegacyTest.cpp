// Saves of older versions and saves that no longer fit the content: each is continued in the
// sample scene, and what can be restored is, with the exact error for what cannot.

#include <functional>
#include <vector>

#include "GameSaveWorld.h"
#include "engine/core/Files.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Models/MythosEventModel.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/Serialization/Vor_GameSerializer.h"
#include "session/Vor/Serialization/Vor_NodeSerializer.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"

namespace gamesave_test {
namespace {

namespace nrbf = engine::nrbf;
using Qor::Common::GameSerializer;
using Qor::Common::SavedNode;
using Qor::Vor::Vor_SavedNodeItem;
using Qor::Vor::Vor_SavedNodeMonster;
using Record = GameSerializer::SerializedGame;

// Node records are keyed by the full path of their object. A record stored under this key replaces
// the one the new game saved for the placed ledger, and the continue applies it to that same node.
const char* kLedger = "Map/Nodes/Item_OrchardLedger";

// Gives the cases a way to alter a real save: the file is decoded to records, changed in memory,
// encoded again and then loaded by the game itself. The game thus reads an edited save by its
// usual path.
class GameSaveLegacyTest : public GameSaveWorld {
protected:
    // The record classes have to be described before the first read or write, since the formatter
    // maps class names and members by these descriptions. They hang on the serialized game, the
    // root of the file.
    GameSaveLegacyTest() { Vor_GameSerializer::DescribeGameRecords(formatter.add<Record>()); }

    /// Saves a new game with the barn revealed, lets `edit` change the file's record, continues it.
    void ContinueEdited(const std::function<void(Record&, Vor_GameSerializer::Vor_SerializedGame*)>& edit) {
        // Every call starts over from a new game and a new save, so the edit of one case does not
        // carry into the file of the next.
        StartNewGame();
        At<Vor_MapTile>("Map/Tiles/Barn")->Reveal(true, false);
        SaveGame();
        const std::string path = GameSerializer::kFilePath();
        auto bytes = engine::files::ReadBytes(path);
        ASSERT_TRUE(bytes.ok());
        auto record = formatter.readShared<Record>(*bytes);
        ASSERT_TRUE(record.ok()) << record.error().describe();
        // This pointer shares the object held by the root record, so an edit made through it is
        // part of what gets written below. It also keeps the game data alive when an edit clears
        // GameSpecificData on the root.
        auto game = (*record)->GameSpecificData.shared<Vor_GameSerializer::Vor_SerializedGame>();
        edit(**record, game.get());
        auto written = formatter.write(**record);
        ASSERT_TRUE(written.ok());
        // The file writer takes characters while the formatter returns bytes. The cast only views
        // the same memory under another type, and the length is passed along, so zero bytes inside
        // the stream do not cut it short.
        ASSERT_TRUE(engine::files::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(written->data()), written->size())));
        // Drops what the new game and its save logged, so the messages a check looks for, or rules
        // out, belong to the continue alone.
        log.Clear();
        StartGame(Session(true));
    }
    // The record of a monster that was not placed in the scene. A load has to create it from the
    // database, by id or by name key, and the cases pick ids that are gone to reach the lookup by
    // name. Damage 1 of 3 leaves it alive and gives the checks a value to recognise.
    static std::shared_ptr<Vor_SavedNodeMonster> Spawned(std::int32_t id, const char* nameKey) {
        auto m = std::make_shared<Vor_SavedNodeMonster>();
        m->WasGenerated = true;
        m->Visible = true;
        m->Id = id;
        m->MonsterName = nameKey;
        m->MaxDamage = 3;
        m->DamageCount = 1;
        return m;
    }
    // Also requires the entry to be logged as an error, where log.Contains in the checks asks for
    // the text alone.
    bool Error(const std::string& message) const { return log.Has(engine::LogType::Error, message); }

    nrbf::Formatter formatter;
};

// Runs one table of damaged or older saves. Each case changes a freshly written save, continues it
// and checks both what came back and what was reported, so a new kind of old save needs only a new
// row.
TEST_F(GameSaveLegacyTest, OlderAndDegradedSavesRestoreWhatStillFits) {
    using Game = Vor_GameSerializer::Vor_SerializedGame;
    // `edit` runs between reading and writing the file and gets the root record with the game's
    // own part; `check` runs after the continue and looks at the live game.
    struct Case {
        const char* what;
        std::function<void(Record&, Game*)> edit;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"mythos piles by asset names, an unknown one skipped",
         [](Record&, Game* g) {
             // The id and the names disagree on purpose. Card 1 is named here but the check
             // expects card 2, that of Mythos_RotInTheRoots, so names win over ids when both are
             // present. An unknown name is left out and reported, and the pile ends with one card
             // instead of two.
             g->MythosData->Deck->DrawIds = {1};
             g->MythosData->Deck->DrawMythosNames = {"Mythos_RotInTheRoots", "Mythos_Nowhere"};
             g->MythosData->Deck->DiscardIds.clear();
             g->MythosData->Deck->DiscardMythosNames = {"Mythos_LateBell"};
         },
         [this] {
             MythosEventDeckManager* deck = Vor_MythosManager::Instance()->MythosDeck.get();
             ASSERT_EQ(deck->GetDrawCards().size(), 1u);
             EXPECT_EQ(deck->GetDrawCards()[0]->Id(), 2);
             ASSERT_EQ(deck->GetDiscardCards().size(), 1u);
             EXPECT_EQ(deck->GetDiscardCards()[0]->Id(), 1);
             EXPECT_TRUE(Error("Unable to find mythos event with name: Mythos_Nowhere"));
         }},
        {"a room without Id found by its name key",
         [](Record&, Game* g) {
             // The Id is left at its default, so the name key is the only thing that can lead to
             // the room. The list is replaced as a whole, leaving exactly one room to restore.
             auto room = std::make_shared<Qor::Vor::SavedRoom>();
             room->RoomName = "room_cellar";
             room->Current = true;
             g->RoomData = {room};
         },
         [] {
             // With true the count covers current rooms only, with false all added ones. Both
             // being 1 means the room was found once and its Current mark was kept.
             EXPECT_EQ(Vor_RoomManager::GetRoomCount(true), 1);
             EXPECT_EQ(Vor_RoomManager::GetRoomCount(false), 1);
         }},
        {"a spawned monster whose id is gone but whose name key matches",
         [](Record& r, Game*) { r.NodeSaveData["Monsters/MONSTER_SCARECROW"] = Spawned(99, "MONSTER_SCARECROW"); },
         [this] {
             // No monster is registered by the placed nodes in this save, so any entry found must
             // be the spawned one.
             Vor_NodeMonster* m = Manager<Vor_NodeMonster>::FindItem(nullptr);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->Model()->name(), "Monster_Scarecrow");
             EXPECT_EQ(m->DamageCount(), 1);
             // Falling back from id 99 to the name key is a normal way to load and must not leave
             // an error behind.
             EXPECT_FALSE(log.Contains("Unable to find"));
         }},
        {"a spawned monster matching neither: reported and dropped",
         [](Record& r, Game*) { r.NodeSaveData["Monsters/Nobody"] = Spawned(98, "MONSTER_NONE"); },
         [this] {
             // Two reports follow from one bad entry: the database has neither the id nor the
             // name, and then the saved path has no object to restore because nothing was spawned.
             EXPECT_TRUE(Error("Unable to find monster in database with id 98 or name MONSTER_NONE: "));
             EXPECT_TRUE(Error("Unable to find object: Monsters/Nobody"));
             EXPECT_EQ(Manager<Vor_NodeMonster>::Count(), 0);
         }},
        {"an item of 3 keys and 2 event names: the count error, nothing restored",
         [](Record& r, Game*) {
             auto item = std::make_shared<Vor_SavedNodeItem>();
             // Keys and events are matched by index, so 3 against 2 leaves one key without a
             // partner. The load refuses the whole set instead of restoring the two pairs that
             // would fit.
             item->InteractionKeys = {"A", "B", "C"};
             item->EventNames = {"EA", "EB"};
             r.NodeSaveData[kLedger] = item;
         },
         [this] {
             EXPECT_TRUE(log.Contains(
                 "InteractionKeys/EventNames counts do not match. InteractionKeys 3, EventNames 2"));
             const auto& options = At<Vor_NodeItem>(kLedger)->Interactions();
             ASSERT_TRUE(options);
             // A null Localization marks an option that was not set. Checking all of them shows
             // that no pair was applied before the count was found wrong.
             for (const auto& o : *options) EXPECT_EQ(o.Localization, nullptr);
         }},
        {"an item of 6 options: the first three, and the last in the fourth",
         [](Record& r, Game*) {
             auto item = std::make_shared<Vor_SavedNodeItem>();
             // Builds the pairs K0/E0 to K5/E5, two more than the item has slots for.
             for (int i = 0; i < 6; ++i) {
                 item->InteractionKeys.push_back("K" + std::to_string(i));
                 item->EventNames.push_back("E" + std::to_string(i));
             }
             r.NodeSaveData[kLedger] = item;
         },
         [] {
             const auto& options = *At<Vor_NodeItem>(kLedger)->Interactions();
             // Slots 0 to 2 take the pairs of the same index and slot 3 takes the last pair, so K3
             // and K4 appear nowhere.
             const char* keys[] = {"K0", "K1", "K2", "K5"};
             for (int i = 0; i < 4; ++i) {
                 ASSERT_NE(options[static_cast<std::size_t>(i)].Localization, nullptr);
                 EXPECT_EQ(options[static_cast<std::size_t>(i)].Localization->Key, keys[i]);
             }
             EXPECT_EQ(options[3].EventName, "E5");
         }},
        {"no game record: nodes and tiles still restored",
         [](Record& r, Game*) { r.GameSpecificData = {}; },
         [this] {
             EXPECT_TRUE(Error("No Vor data found!"));
             // The tile was saved in the root record, apart from the game's own part, so it comes
             // back even when that part is absent.
             EXPECT_TRUE(At<Vor_MapTile>("Map/Tiles/Barn")->IsVisible());
             EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Setup) << "no phase restored";
         }},
        {"a phase and endings the game does not know change nothing",
         [](Record&, Game* g) {
             // The stream can carry any number as the phase, and 77 must not reach the controller:
             // the phase stays at Setup, where the continued game began.
             g->CurrentPhase = static_cast<GamePhase>(77);
             g->LoseCutsceneId = 0;  // an older save: the menu keeps its own
         },
         [] {
             EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Setup);
             EXPECT_NE(Vor_InGameMenuManager::LoseScenarioCutscene, Cutscene::INVALID);
             EXPECT_TRUE(At<Vor_MapTile>("Map/Tiles/Barn")->IsVisible());
         }},
    };
    for (const Case& c : cases) {
        // Names the row in every failure message below, including those raised inside
        // ContinueEdited and the check.
        SCOPED_TRACE(c.what);
        ContinueEdited(c.edit);
        c.check();
    }
}

// A serializer normally has a record fitting its node before a load. Here it is initialized while
// the object has no node, so it must work out the fitting record class later, from the node it
// finds when loading.
TEST_F(GameSaveLegacyTest, ANodeWithoutACachedRecordTakesTheRecordOfItsKind) {
    StartNewGame();
    // `addNode` gives the object its node after the serializer is initialized, `saved` is the
    // record loaded into it, and `check` gets the object with the record that Save returns.
    struct Case {
        const char* what;
        std::function<void(engine::GameObject*)> addNode;
        std::shared_ptr<SavedNode> saved;
        std::function<void(engine::GameObject*, SavedNode*)> check;
    };
    // MaxDamage is restored as the node's Toughness, so the two numbers differ to show that
    // neither is taken for the other.
    auto monsterRecord = std::make_shared<Vor_SavedNodeMonster>();
    monsterRecord->DamageCount = 2;
    monsterRecord->MaxDamage = 4;
    auto itemRecord = std::make_shared<Vor_SavedNodeItem>();
    itemRecord->InteractionKeys = {"OPEN"};
    itemRecord->EventNames = {"OPEN LEDGER"};
    const std::vector<Case> cases = {
        {"monster", [](engine::GameObject* o) { o->AddComponent<Vor_NodeMonster>(); }, monsterRecord,
         [](engine::GameObject* o, SavedNode* cached) {
             EXPECT_NE(dynamic_cast<Vor_SavedNodeMonster*>(cached), nullptr);
             EXPECT_EQ(o->GetComponent<Vor_NodeMonster>()->DamageCount(), 2);
             EXPECT_EQ(o->GetComponent<Vor_NodeMonster>()->Toughness, 4);
         }},
        {"item",
         [](engine::GameObject* o) {
             // The item is given a database model first, so it has options into which the saved
             // key and event can be restored.
             o->AddComponent<Vor_NodeItem>()->Initialize(VorDBManager::DB()->Items().front().get(), false);
         },
         itemRecord,
         [](engine::GameObject* o, SavedNode* cached) {
             EXPECT_NE(dynamic_cast<Vor_SavedNodeItem*>(cached), nullptr);
             const auto& option = (*o->GetComponent<Vor_NodeItem>()->Interactions())[0];
             ASSERT_NE(option.Localization, nullptr);
             EXPECT_EQ(option.Localization->Key, "OPEN");
             EXPECT_EQ(option.EventName, "OPEN LEDGER");
         }},
        {"plain node", [](engine::GameObject* o) { o->AddComponent<Vor_NodeBase>(); }, std::make_shared<SavedNode>(),
         [](engine::GameObject*, SavedNode* cached) {
             // The record must not be of a derived kind either: a plain node has no monster or
             // item values to fill one with.
             EXPECT_EQ(dynamic_cast<Vor_SavedNodeMonster*>(cached), nullptr);
             EXPECT_EQ(dynamic_cast<Vor_SavedNodeItem*>(cached), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        engine::GameObject* object = engine::GameObject::Create(std::string("Late ") + c.what);
        auto* serializer = object->AddComponent<Vor_NodeSerializer>();
        serializer->Initialize();  // before the node: no record
        c.addNode(object);
        // The record is shared and not copied by the row, so this changes the very object passed
        // to Load.
        c.saved->Visible = true;
        serializer->Load(c.saved);
        EXPECT_FALSE(log.Contains("Load Error")) << "the record fits the node";
        // The pointer is taken from the result of Save for this one call. The check may look at it
        // but must not keep it, since the result may be the last owner of the record.
        c.check(object, serializer->Save().get());
    }
}

}  // namespace
}  // namespace gamesave_test
