// ScenarioLateFrame: one frame of the sample scenario late in play (goal in release: under 2 ms):
// every tile and node revealed, the placed monsters and the two spawned scarecrows on the board,
// the starting items and the ledger in the item drawer, and Wren's message shown at her node.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Common/PopupOptions.h"
#include "framework/Tools/Manager.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Items/Vor_NodeItem.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"

namespace {

template <class T>
T* At(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

/// Everything out on the board; a reason when it could not be set up.
std::string PlayLate(engine::testing::HeadlessWorld& world) {
    if (std::string error = vor_bench::StartSampleScenario(world); !error.empty()) return error;
    for (Vor_MapTile* tile : engine::FindObjectsOfType<Vor_MapTile>(true)) tile->Reveal(true, false);
    // Placed monsters join the registry when they are revealed.
    for (Qor::Common::Node* node : engine::FindObjectsOfType<Qor::Common::Node>(true)) node->Reveal(true, false);
    MonsterModel* scarecrow = VorDBManager::DB()->Find<MonsterModel>("Monster_Scarecrow");
    for (const char* point : {"Map/Tiles/OrchardRowB/SpawnPoint", "Map/Tiles/Barn/SpawnPoint"})
        if (!Vor_MonsterManager::SpawnMonsterOnSpawnPoint(At<Vor_SpawnPoint>(point), scarecrow, ""))
            return std::string("no scarecrow on ") + point;
    // The party's starting items (the wizard deals them in play) and the ledger from the windfalls.
    for (const char* item : {"Item_Lantern", "Item_PruningHook"})
        if (!Vor_ItemManager::SpawnItem(VorDBManager::DB()->Find<ItemModel>(item))) return std::string("no ") + item;
    auto* ledger = At<Vor_NodeItem>("Map/Nodes/Item_OrchardLedger");
    if (!ledger) return "no ledger";
    Manager<Vor_NodeItem>::AddItem(ledger);
    engine::GameObject* wren = engine::GameObject::Find("Map/Nodes/Person_Wren");
    if (!wren) return "no Wren";
    MessageViewManager::ShowNormal(
        LocalizationPacket("GHO_WREN_GREETING"), Qor::Common::PopupStyle(),
        Qor::Common::PopupPlacement(true, Qor::Common::PopupPlacement::PopupCenterOn::Porthole, wren->transform()->position()),
        [] {});
    world.StepSeconds(2.0);  // the fades and the pop-up's opening end
    if (!MessageViewManager::IsVisible()) return "the message is not shown";
    return {};
}

void ScenarioLateFrame(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    if (const std::string error = PlayLate(world); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) world.Step();
    state.counters["Monsters"] = Manager<Vor_NodeMonster>::Count();
    state.counters["Items"] = Manager<Vor_NodeItem>::Count();
    VorDBManager::Reset();
}
BENCHMARK(ScenarioLateFrame)->Unit(benchmark::kMillisecond);

}  // namespace
