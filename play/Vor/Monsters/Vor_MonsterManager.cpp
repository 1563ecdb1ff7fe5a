#include "play/Vor/Monsters/Vor_MonsterManager.h"

#include "engine/render/Layers.h"
#include "play/Vor/Nodes/SpawnedNodes.h"
#include "session/Models/MonsterModel.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"
#include "session/Vor/Vor_Globals.h"

Vor_MonsterManager* Vor_MonsterManager::Published() { return dynamic_cast<Vor_MonsterManager*>(s_instance.get()); }

Vor_NodeMonster* Vor_MonsterManager::MostRecentMonster() {
    Vor_MonsterManager* m = Published();
    return m ? m->_mostRecentMonster.get() : nullptr;
}

void Vor_MonsterManager::SetMostRecentMonster(Vor_NodeMonster* monster) {
    if (Vor_MonsterManager* m = Published()) m->_mostRecentMonster = engine::Ref<Vor_NodeMonster>(monster);
}

Vor_NodeMonster* Vor_MonsterManager::SpawnMonster(MonsterModel* model, const std::string& monsterNameKeyOverride) {
    return SpawnMonsterOnSpawnPoint(Vor_SpawnPointManager::GetRandomSpawnPoint(), model, monsterNameKeyOverride);
}

Vor_NodeMonster* Vor_MonsterManager::SpawnMonsterOnSpawnPoint(Vor_SpawnPoint* spawnPoint, MonsterModel* model,
                                                              const std::string& monsterNameKeyOverride) {
    Vor_MonsterManager* m = Published();
    return m && model ? m->ImplSpawnMonster(spawnPoint, model, monsterNameKeyOverride) : nullptr;
}

Vor_NodeMonster* Vor_MonsterManager::ImplSpawnMonster(Vor_SpawnPoint* point, MonsterModel* model,
                                                      const std::string& monsterNameKey) {
    Vor_NodeMonster* monster = SpawnedNodes::Create<Vor_NodeMonster>(gameObject(), "RandomMonster", model->Name.KeyOrEmpty());
    monster->Initialize(model, true);
    monster->SetMonsterName(std::make_shared<LocalizationPacket>(monsterNameKey.empty() ? model->Name.KeyOrEmpty() : monsterNameKey));
    AddItem(monster);
    SpawnedNodes::PlaceAt(monster->gameObject(), point);
    if (const int layer = engine::LayerMask::NameToLayer(Vor_Globals::Layer_InvisibleNode); layer >= 0)
        monster->gameObject()->setLayer(layer);
    _mostRecentMonster = engine::Ref<Vor_NodeMonster>(monster);
    return monster;
}

void Vor_MonsterManager::OnItemRemoved(Vor_NodeMonster* monster, bool destroy) {
    if (monster) monster->Kill(destroy);
}
