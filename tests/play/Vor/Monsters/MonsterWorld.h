#pragma once
// The sample scenario's scene with its game screen (drawers included), a new game in the
// Investigator phase, and helpers to find its records and monsters.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/VorDBManager.h"
#include "tests/session/Vor/Serialization/GameSaveWorld.h"

namespace montest {

class MonsterWorld : public gamesave_test::GameSaveWorld {
protected:
    template <class Model>
    static Model* Record(const RecordArray<Model>& records, const std::string& name) {
        for (const auto& r : records)
            if (r && r->name() == name) return r.get();
        return nullptr;
    }
    static MonsterModel* Monster(const char* name) { return Record(VorDBManager::DB()->Monsters(), name); }
    static ItemModel* Item(const char* name) { return Record(VorDBManager::DB()->Items(), name); }
    static int Free(const FeatureModel* model) { return VorDBManager::CollectionManager()->GetAvailableCount(model); }
    static Vor_NodeMonster* Scarecrow() { return At<Vor_NodeMonster>("Map/Nodes/Monster_OrchardScarecrow"); }
    static Vor_NodeMonster* Wraith() { return At<Vor_NodeMonster>("Map/Nodes/Monster_CellarWraith"); }
    static Vor_NodeItem* Ledger() { return At<Vor_NodeItem>("Map/Nodes/Item_OrchardLedger"); }
    static Vor_NodeMonster* Spawn(const char* name) { return Vor_MonsterManager::SpawnMonster(Monster(name), ""); }
    /// The built-in resources with one more template, "Templates/MonsterTests/Flip": a machine that
    /// goes from "Calm" to "Shaken" and back on each of the monster tests' events. Resource paths
    /// cannot leave their root, so the root becomes a copy of links into the real one.
    void UseTestTemplates() {
        namespace fs = std::filesystem;
        const fs::path real = VOR_SOURCE_DIR "/resources";
        const fs::path root = world.dataDir() / "resources";
        fs::create_directories(root / "Templates" / "MonsterTests");
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Templates") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(real / "Templates"))
            fs::create_directory_symlink(entry.path(), root / "Templates" / entry.path().filename());
        std::ofstream(root / "Templates" / "MonsterTests" / "Flip.json") << R"({"type": "MachineTemplate", "machine": {
          "name": "Flip", "states": [
            {"name": "Calm", "transitions": [{"event": "MONSTER/EVADE/START", "to": "Shaken"},
                                             {"event": "MONSTER/HORROR/START", "to": "Shaken"}]},
            {"name": "Shaken", "transitions": [{"event": "MONSTER/EVADE/START", "to": "Calm"},
                                               {"event": "MONSTER/HORROR/START", "to": "Calm"}]}]}})";
        engine::assets::Resources::SetRoot(root);
    }
    static std::vector<Vor_NodeMonster*> Registered() {
        return Manager<Vor_NodeMonster>::FindItems(nullptr).value_or(std::vector<Vor_NodeMonster*>{});
    }
};

}  // namespace montest
