// The game's save on a large board: 60 tiles and 300 nodes (40 monsters and 40 items with four
// options each, half of them spawned at run time; the rest plain nodes with small machines), an
// 80-card mythos deck and 10 flared rooms.
//   GameSaveFill: the main-thread fill of the record under the save lock (goal in release: under 1 ms).
//   GameLoadFrames: a whole load of that save into the board; the counter SlowestFrameMs is its
//   slowest frame (goal in release: under 8 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "BenchBoards.h"
#include "BenchGame.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/GameController.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/RoomModel.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"

namespace {

using Qor::Common::GameSerializer;
using Clock = std::chrono::steady_clock;

constexpr int kTiles = 60;
constexpr int kPlacedMonsters = 20;  // and as many spawned: 40
constexpr int kPlacedItems = 20;     // and as many spawned: 40
constexpr int kPlacedNodes = 300 - kPlacedMonsters - kPlacedItems;  // 300 nodes with the spawned ones
constexpr int kDeckCards = 80;
constexpr int kRooms = 10;

using vor_bench::Machine;

/// The board: the placed nodes (monsters and items first, then plain ones) spread over the tiles;
/// the registries and the save.
std::string BoardScene() {
    std::string tiles, nodes;
    for (int t = 0; t < kTiles; ++t) {
        if (t) tiles += ",";
        tiles += vor_bench::Tile("Tile" + std::to_string(t), vor_bench::TilePosition(t));
    }
    for (int n = 0; n < kPlacedNodes; ++n) {
        const std::string node = "Node" + std::to_string(n);
        std::string kind = R"({"type": "Vor_NodeBase"})";
        if (n < kPlacedMonsters) kind = R"({"type": "Vor_NodeMonster", "_model": "Monster_Scarecrow"})";
        else if (n < kPlacedMonsters + kPlacedItems) kind = R"({"type": "Vor_NodeItem", "_model": "Item_Lantern"})";
        if (n) nodes += ",";
        nodes += R"({"name": ")" + node + R"(", "transform": {"position": )" + vor_bench::TilePosition(n % kTiles) +
                 R"(}, "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider", "size": [0.5, 0.5, 2]}, )" +
                 Machine(node) + ", " + kind + "]}";
    }
    return R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController"}, {"type": "Vor_GameSerializer"},
        {"type": "Vor_SpawnPointManager"}, {"type": "Vor_RoomManager"}]},
      {"name": "Story", "components": [)" +
           Machine("Story") + R"(, {"type": "Vor_ScenarioController"}]},
      {"name": "Monsters", "components": [{"type": "Vor_MonsterManager"}]},
      {"name": "Items", "components": [{"type": "Vor_ItemManager"}]},
      {"name": "Mythos", "components": [{"type": "Vor_MythosManager"}, {"type": "Vor_MythosManagerSerializer"}]},
      {"name": "Map", "components": [{"type": "Vor_MapTileManager"}, {"type": "Vor_Map"}], "children": [
        {"name": "Tiles", "children": [)" +
           tiles + R"(]}, {"name": "Nodes", "children": [)" + nodes + R"(]}]}]})";
}

/// The world with the board loaded and filled as a game in progress; null with a reason when it
/// could not be set up.
class Board {
public:
    Board() { vor_bench::InitializeGameWithDatabase(); }
    ~Board() { VorDBManager::Reset(); }

    std::string SetUp() {
        const VorDatabase* db = VorDBManager::DB();
        if (!db || db->Monsters().empty() || db->Items().empty() || db->MythosEvents().empty()) return "no content database";
        auto file = engine::assets::SceneFile::FromText(BoardScene(), "Board.scene.json");
        if (!file) return file.error().message;
        engine::SceneManager::RegisterScene("Board", engine::assets::MakeSceneBuilder(std::move(file).value()));
        if (!engine::SceneManager::LoadScene("Board")) return "the board did not load";
        world.Step(3);
        GameController::EndCurrentPhase(false);  // Setup -> Investigator

        for (auto* tile : engine::FindObjectsOfType<Vor_MapTile>()) tile->Reveal(true, false);
        for (auto* node : engine::FindObjectsOfType<Vor_NodeBase>()) node->Reveal(true, false);
        for (int i = 0; i < kPlacedMonsters; ++i)
            Vor_MonsterManager::SpawnMonster(db->Monsters()[static_cast<std::size_t>(i) % db->Monsters().size()].get(), "");
        for (int i = 0; i < kPlacedItems; ++i)
            Vor_ItemManager::SpawnItem(db->Items()[static_cast<std::size_t>(i) % db->Items().size()].get());
        for (auto* item : engine::FindObjectsOfType<Vor_NodeItem>())
            for (int o = 0; o < Vor_NodeItem::kInteractionCount; ++o)
                item->SetInteractionOption(o, std::make_shared<LocalizationPacket>("ITEM_OPTION_" + std::to_string(o)),
                                           "OPTION " + std::to_string(o));
        auto* mythos = Vor_MythosManager::Instance();
        if (!mythos) return "no mythos manager";
        mythos->MythosDeck = engine::Ref<MythosEventDeckManager>(mythos->gameObject()->AddComponent<MythosEventDeckManager>());
        std::vector<MythosEventModel*> cards;
        for (int i = 0; i < kDeckCards; ++i)
            cards.push_back(db->MythosEvents()[static_cast<std::size_t>(i) % db->MythosEvents().size()].get());
        mythos->MythosDeck->MythosEventDeck().AddDrawCards(std::vector(cards.begin(), cards.begin() + kDeckCards / 2));
        mythos->MythosDeck->MythosEventDeck().AddDiscardCards(std::vector(cards.begin() + kDeckCards / 2, cards.end()));
        for (int r = 0; r < kRooms; ++r) {
            rooms.push_back(std::make_unique<RoomModel>());
            rooms.back()->SetId(100 + r);
            Vor_RoomManager::AddRoom(rooms.back().get(), r == 0);
        }
        return {};
    }

    /// Steps until the save has written its file and ended.
    bool FinishSave() {
        world.Step(3);
        for (int i = 0; i < 5000 && GameSerializer::IsWriting(); ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            world.Step();
        }
        world.Step(3);
        return !GameSerializer::IsWriting();
    }

    engine::testing::HeadlessWorld world;
    std::vector<std::unique_ptr<RoomModel>> rooms;
};

void GameSaveFill(benchmark::State& state) {
    Board board;
    if (const std::string error = board.SetUp(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        GameSerializer::Save();  // its first step, the fill under the lock, runs inside the call
        state.PauseTiming();
        if (!board.FinishSave()) state.SkipWithError("the save did not end");
        state.ResumeTiming();
    }
    const auto record = GameSerializer::GetSerializedGame();
    state.counters["Nodes"] = static_cast<double>(record ? record->NodeSaveData.size() : 0);
}
BENCHMARK(GameSaveFill)->Unit(benchmark::kMicrosecond);

void GameLoadFrames(benchmark::State& state) {
    Board board;
    if (const std::string error = board.SetUp(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameSerializer::Save();
    if (!board.FinishSave()) {
        state.SkipWithError("the save did not end");
        return;
    }
    double slowest = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!GameSerializer::Load()) {
            state.SkipWithError("the load did not start");
            break;
        }
        auto frameEnd = Clock::now();
        double worst = std::chrono::duration<double, std::milli>(frameEnd - start).count();
        while (GameSerializer::IsLoading()) {
            start = Clock::now();
            board.world.Step();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        slowest = std::max(slowest, worst);
        state.PauseTiming();
        board.world.Step(2);  // the objects the load replaced go
        state.ResumeTiming();
    }
    state.counters["SlowestFrameMs"] = slowest;
    state.counters["Monsters"] = Manager<Vor_NodeMonster>::Count();
}
BENCHMARK(GameLoadFrames)->Unit(benchmark::kMillisecond);

}  // namespace
