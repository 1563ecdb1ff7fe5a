/*
 * Keeps the monsters in play, from spawning through registration to removal, along with the state
 * machines for their attacks. The spawn calls end in ImplSpawnMonster, which prepares a node and
 * adds it; the item hooks then deal a copy token, update the menu and publish the count to
 * GameData. Deaths wait in a queue until a caller takes them out one by one. Investigator attack
 * machines are built per monster type at start-up, while monster attack machines are built per
 * model on first use. The static methods go through Published and do nothing useful until an
 * instance exists.
 */
#include "play/Vor/Monsters/Vor_MonsterManager.h"

#include <algorithm>

#include "engine/fsm/Template.h"
#include "engine/render/Layers.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/Nodes/RegisterOnce.h"
#include "play/Vor/Nodes/SpawnedNodes.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/MonsterModel.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"
#include "session/Vor/Vor_Globals.h"

namespace {
/// The same picture: the same loaded texture, or the same path where none loads.
bool SameImage(MonsterModel* a, MonsterModel* b) {
    // A model without a picture path matches nothing, not even another model without one.
    if (!a || !b || !a->Image.HasPath() || !b->Image.HasPath()) return false;
    const engine::Texture* ta = a->Image.Asset();
    const engine::Texture* tb = b->Image.Asset();
    // If only one of the two textures loads, the pictures count as different; paths are compared
    // only when neither loads.
    if (ta || tb) return ta == tb;
    return a->Image.Path == b->Image.Path;
}
}  // namespace

void Vor_MonsterManager::Describe(engine::assets::TypeBuilder<Vor_MonsterManager>& t) {
    t.Field("_monsterMenu", &Vor_MonsterManager::_monsterMenu);
}

// The result is null when there is no instance and also when the stored manager is of another
// type, so callers have to check it.
Vor_MonsterManager* Vor_MonsterManager::Published() { return dynamic_cast<Vor_MonsterManager*>(s_instance.get()); }

void Vor_MonsterManager::Initialize() { Manager<Vor_NodeMonster>::Initialize(); }

void Vor_MonsterManager::Start() { StartCoroutine(CoroutineStart()); }

engine::Routine Vor_MonsterManager::CoroutineStart() {
    // Both maps exist, still empty, from this point on. Other methods take an absent map as the
    // sign that the manager has not started, so they stop reporting an error before the database
    // is ready.
    _dictInvestigatorAttackFSMs.emplace();
    _dictMonsterAttackFSMs.emplace();
    bool ready = false;
    do {
        ready = VorDBManager::IsInitialized();
        // The flag is read before the wait, so even with a ready database the machines are built
        // one frame later at the earliest.
        co_await engine::NextFrame{};
    } while (!ready);
    const VorDatabase* db = VorDBManager::DB();
    if (!db) co_return;
    for (const auto& model : db->Monsters()) {
        MonsterType* type = model ? model->Type.get() : nullptr;
        // Several models can share a type, and the type's name is the key, so only the first of
        // them builds a machine.
        if (!type || _dictInvestigatorAttackFSMs->contains(type->name())) continue;
        // A type without a template is stored with a null machine. Later models of that type then
        // skip the lookup, and InvestigatorAttackFSM returns null for it.
        engine::fsm::MachineComponent* fsm = nullptr;
        if (const engine::fsm::Template* prototype = type->InvestigatorAttacks().Asset()) {
            fsm = engine::fsm::CreateFromTemplate(*gameObject(), *prototype);
            fsm->machine().SetName("FSM_" + type->name());  // it starts on its own first frame
            // The template is needed only to build the machine, so its asset is released straight
            // afterwards.
            type->InvestigatorAttacks().Unload();
        }
        (*_dictInvestigatorAttackFSMs)[type->name()] = engine::Ref<engine::fsm::MachineComponent>(fsm);
    }
}

// --- the most recent monster and the drawer ---

Vor_NodeMonster* Vor_MonsterManager::MostRecentMonster() {
    Vor_MonsterManager* m = Published();
    return m ? m->_mostRecentMonster.get() : nullptr;
}

void Vor_MonsterManager::SetMostRecentMonster(Vor_NodeMonster* monster) {
    Vor_MonsterManager* m = Published();
    if (m && m->_mostRecentMonster.get() != monster) m->_mostRecentMonster = engine::Ref<Vor_NodeMonster>(monster);
}

void Vor_MonsterManager::SetMonsterMenu(Vor_MonsterMenuViewManager* menu) {
    _monsterMenu = engine::Ref<Vor_MonsterMenuViewManager>(menu);
}

// --- spawning ---

Vor_NodeMonster* Vor_MonsterManager::SpawnMonster(MonsterModel* model, const std::string& monsterNameKeyOverride) {
    // The point is drawn before the model is checked, so a null model still uses up a random draw.
    return SpawnMonsterOnSpawnPoint(Vor_SpawnPointManager::GetRandomSpawnPoint(), model, monsterNameKeyOverride);
}

Vor_NodeMonster* Vor_MonsterManager::SpawnMonsterOnSpawnPoint(Vor_SpawnPoint* spawnPoint, MonsterModel* model,
                                                              const std::string& monsterNameKeyOverride) {
    Vor_MonsterManager* m = Published();
    // Callers get null when no manager is published or the model is null, and in both cases no
    // node is created.
    return m && model ? m->ImplSpawnMonster(spawnPoint, model, monsterNameKeyOverride) : nullptr;
}

Vor_NodeMonster* Vor_MonsterManager::SpawnMonsterOnTile(const Vor_MapTile* tile, MonsterModel* model,
                                                        const std::string& monsterNameKeyOverride) {
    return SpawnMonsterOnSpawnPoint(Vor_SpawnPointManager::GetRandomSpawnPointOnTile(tile), model, monsterNameKeyOverride);
}

Vor_NodeMonster* Vor_MonsterManager::SpawnMonsterOnTile(const std::vector<Vor_MapTile*>* tiles, MonsterModel* model,
                                                        const std::string& monsterNameKeyOverride) {
    return SpawnMonsterOnSpawnPoint(Vor_SpawnPointManager::GetRandomSpawnPointOnTile(tiles), model, monsterNameKeyOverride);
}

Vor_NodeMonster* Vor_MonsterManager::ImplSpawnMonster(Vor_SpawnPoint* point, MonsterModel* model,
                                                      const std::string& monsterNameKey) {
    Vor_NodeMonster* monster = SpawnedNodes::Create<Vor_NodeMonster>(gameObject(), "RandomMonster", model->Name.KeyOrEmpty());
    // Model and name are set before AddItem, because OnItemAdded reads the model to deal a copy
    // token and passes the monster to the menu.
    monster->Initialize(model, true);
    // An empty override falls back to the model's own name key.
    monster->SetMonsterName(std::make_shared<LocalizationPacket>(monsterNameKey.empty() ? model->Name.KeyOrEmpty() : monsterNameKey));
    AddItem(monster);
    SpawnedNodes::PlaceAt(monster->gameObject(), point);
    // A negative index means that the layer name is unknown, and the monster then keeps the layer
    // it has.
    if (const int layer = engine::LayerMask::NameToLayer(Vor_Globals::Layer_InvisibleNode); layer >= 0)
        monster->gameObject()->setLayer(layer);
    _mostRecentMonster = engine::Ref<Vor_NodeMonster>(monster);
    return monster;
}

// --- registration ---

void Vor_MonsterManager::DealCopyToken(Vor_NodeMonster* monster) {
    MonsterModel* model = monster->Model();
    // The new monster is already in _allItems here, so it must be left out or it would count as
    // its own twin.
    const bool twin = std::any_of(_allItems.begin(), _allItems.end(), [&](const engine::Ref<Vor_NodeMonster>& other) {
        return other.get() && other.get() != monster && SameImage(other->Model(), model);
    });
    if (!twin) return;
    // Tokens are compared across all monsters in play, not just those with the same picture, so
    // one number is not dealt twice at a time.
    auto taken = [this](int id) {
        return std::any_of(_allItems.begin(), _allItems.end(),
                           [id](const engine::Ref<Vor_NodeMonster>& m) { return m.get() && m->CopyID() == id; });
    };
    // The lowest free number wins. If 1 and 3 are held, the new monster gets 2, and a number
    // becomes free again once its monster leaves the list.
    int id = 1;
    while (id <= Vor_NodeMonster::kTokenCount && taken(id)) ++id;
    // When all kTokenCount numbers are held, the monster gets 0. The twin that was already in play
    // keeps whatever it had.
    monster->SetCopyID(id > Vor_NodeMonster::kTokenCount ? 0 : id);
}

void Vor_MonsterManager::OnItemAdded(Vor_NodeMonster* monster) {
    // Once: a placed monster revealed twice keeps one entry, one count and one activation.
    if (!monster || RegisterOnce::DropRepeated(_allItems, monster)) return;
    // The token is dealt before the menu view is created, so the view can be built from a monster
    // that already has its number.
    if (monster->Model() && monster->Model()->Image.HasPath()) DealCopyToken(monster);
    if (Vor_MonsterMenuViewManager* menu = _monsterMenu.get()) menu->CreateMonsterView(monster);
    GameData::SetMonsterCount(Count());
}

void Vor_MonsterManager::OnItemRemoved(Vor_NodeMonster* monster, bool destroy) {
    // The view goes first, while the monster still exists, since Kill may destroy it.
    if (Vor_MonsterMenuViewManager* menu = _monsterMenu.get()) menu->RemoveMonsterView(monster);
    if (monster) monster->Kill(destroy);
    GameData::SetMonsterCount(Count());
}

void Vor_MonsterManager::OnEmpty() { GameData::SetMonsterCount(0); }

// --- random draws and counts ---

MonsterModel* Vor_MonsterManager::GetRandomMonster(MonsterTraits includeTraits, MonsterTraits excludeTraits) {
    AvailableComponentsManager* components = VorDBManager::CollectionManager();
    if (!Published() || !components) return nullptr;
    const std::vector<MonsterModel*> pool = components->GetAvailableMonsters();
    // The pool is a local copy of the pointers, which is enough because the overload uses it only
    // during the call.
    return GetRandomMonster(&pool, includeTraits, excludeTraits);
}

MonsterModel* Vor_MonsterManager::GetRandomMonster(const std::vector<MonsterModel*>* pool, MonsterTraits includeTraits,
                                                   MonsterTraits excludeTraits) {
    if (!pool) return nullptr;
    // Unique is added to whatever the caller excludes. Asking for Unique in includeTraits
    // therefore finds nothing: a model that has it passes the first test and fails the second.
    const auto exclude = static_cast<MonsterTraits>(static_cast<std::int32_t>(excludeTraits) |
                                                    static_cast<std::int32_t>(MonsterTraits::Unique));
    std::vector<MonsterModel*> passing;
    for (MonsterModel* model : *pool) {
        if (!model) continue;
        // A model needs all the included traits, yet a single excluded one rules it out. None as
        // the include value skips the first test.
        if (includeTraits != MonsterTraits::None && !model->HasAllTraits(includeTraits)) continue;
        if (model->HasAnyTraits(exclude)) continue;
        // A model listed twice in the pool is entered twice and so takes two places in the draw.
        passing.push_back(model);
    }
    return QorTools::GetRandomElement(&passing);
}

int Vor_MonsterManager::GetCountInPlay(const MonsterModel* model) {
    Vor_MonsterManager* m = Published();
    // The map is not used for counting; its presence only shows that CoroutineStart has run.
    if (!m || !m->_dictMonsterAttackFSMs) {
        DebugBehaviour::LogError(kNotInitialized);
        return 0;
    }
    return static_cast<int>(std::count_if(m->_allItems.begin(), m->_allItems.end(), [model](const engine::Ref<Vor_NodeMonster>& r) {
        // Models are compared by address, so two separate models with equal data are counted
        // apart.
        return r.get() && r->Model() == model;
    }));
}

bool Vor_MonsterManager::IsMonsterInPlay(const MonsterModel* model) {
    return FindItem([model](Vor_NodeMonster* m) { return m->Model() == model; }) != nullptr;
}

int Vor_MonsterManager::GetCountThatWillActivate() {
    // A monster counts when its cooldown has run down to 0 or below and it is not exempt from
    // normal activation.
    const auto active = FindItems([](Vor_NodeMonster* m) { return m->Cooldown() <= 0 && !m->IgnoreNormalActivation(); });
    return active ? static_cast<int>(active->size()) : 0;
}

// --- pending deaths ---

void Vor_MonsterManager::QueuePendingDeath(Vor_NodeMonster* monster) {
    Vor_MonsterManager* m = Published();
    // Once: a second discard in the same phase would remove the monster a second time.
    if (!m || !monster || IsMonsterQueuedForDeath(monster)) return;
    // The queue is created with the first death, so the other queue methods treat a missing queue
    // as an empty one.
    if (!m->_queuePendingDead) m->_queuePendingDead.emplace();
    m->_queuePendingDead->emplace_back(monster);
}

bool Vor_MonsterManager::IsMonsterQueuedForDeath(const Vor_NodeMonster* monster) {
    Vor_MonsterManager* m = Published();
    if (!m || !monster || !m->_queuePendingDead) return false;
    return std::any_of(m->_queuePendingDead->begin(), m->_queuePendingDead->end(),
                       [monster](const engine::Ref<Vor_NodeMonster>& r) { return r.get() == monster; });
}

Vor_NodeMonster* Vor_MonsterManager::DequeuePendingDeath() {
    Vor_MonsterManager* m = Published();
    if (!m || !m->_queuePendingDead) return nullptr;
    auto& queue = *m->_queuePendingDead;
    // A generated monster can be destroyed while it waits: its handle reads null and is dropped.
    while (!queue.empty()) {
        Vor_NodeMonster* monster = queue.front().get();
        queue.pop_front();
        // The monster has left the queue but is still in play: removing it is up to the caller.
        // IsMonsterQueuedForDeath is false for it from here on, so it could be queued again.
        if (monster) return monster;
    }
    return nullptr;
}

// --- attack machines ---

engine::fsm::MachineComponent* Vor_MonsterManager::GetCachedMonsterAttackFSM(MonsterModel* model) {
    Vor_MonsterManager* m = Published();
    if (!m || !m->_dictMonsterAttackFSMs) {
        DebugBehaviour::LogError(kNotInitialized);
        return nullptr;
    }
    if (!model) return nullptr;
    auto& cache = *m->_dictMonsterAttackFSMs;
    // An entry whose machine has since been destroyed reads as null, and the code below then
    // builds a new one in its place.
    if (auto at = cache.find(model->Id()); at != cache.end() && at->second) return at->second.get();
    const engine::fsm::Template* prototype = model->Attack().Asset();
    // Nothing is cached for a model without a template, so each later call looks for the template
    // again.
    if (!prototype) return nullptr;
    engine::fsm::MachineComponent* fsm = engine::fsm::CreateFromTemplate(*m->gameObject(), *prototype);
    fsm->machine().SetName("FSM_Monster_Attack_" + model->name());
    cache[model->Id()] = engine::Ref<engine::fsm::MachineComponent>(fsm);
    // Started here rather than on its own first frame, so the caller receives a machine that has
    // already been started.
    fsm->machine().Start();
    model->Attack().Unload();
    return fsm;
}

engine::fsm::MachineComponent* Vor_MonsterManager::InvestigatorAttackFSM(const MonsterType* type) {
    Vor_MonsterManager* m = Published();
    if (!m || !m->_dictInvestigatorAttackFSMs || !type) return nullptr;
    // A find is used because indexing the map would add an empty entry for an unknown type.
    auto at = m->_dictInvestigatorAttackFSMs->find(type->name());
    return at == m->_dictInvestigatorAttackFSMs->end() ? nullptr : at->second.get();
}

void Vor_MonsterManager::InvestigatorAttackTest(const MonsterType* type) {
    Vor_MonsterManager* m = Published();
    if (!m || !m->_dictInvestigatorAttackFSMs) {
        DebugBehaviour::LogError("MonsterManager has not been initialized.");
        return;
    }
    if (!type) {
        DebugBehaviour::LogError("MonsterType is required.");
        return;
    }
    // A type without a machine is passed over silently; only a missing manager or a null type is
    // logged.
    if (engine::fsm::MachineComponent* fsm = InvestigatorAttackFSM(type))
        fsm->machine().SendEvent(Vor_Globals::Event_Monster_Investigator_Attack);
}
