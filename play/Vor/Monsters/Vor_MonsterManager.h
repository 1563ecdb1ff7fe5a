#pragma once
// Vor_MonsterManager: the registry of the monsters in play. It spawns generated monsters under its
// own object, deals the copy tokens of figures on the board more than once, keeps the most recent
// monster, the monsters waiting for the monster turn to die, and the attack machines built from
// the content database's templates. Its static operations do nothing (and give null, 0 or false)
// without a manager.

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fsm/MachineComponent.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"
#include "session/Models/ContentEnums.h"

class MonsterModel;
class MonsterType;
class Vor_MapTile;
class Vor_MonsterMenuViewManager;
class Vor_SpawnPoint;

class Vor_MonsterManager : public Manager<Vor_NodeMonster> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MonsterManager>& t);

    static constexpr int kPendingDeathCapacity = 8;
    static constexpr const char* kNotInitialized = "Monster Manager has not been initialized.";

    static Vor_NodeMonster* MostRecentMonster();
    /// Stores a different value; raises nothing.
    static void SetMostRecentMonster(Vor_NodeMonster* monster);
    /// Links the monster drawer.
    void SetMonsterMenu(Vor_MonsterMenuViewManager* menu);

    /// A generated monster on a random valid spawn point (at the manager without one), named
    /// with `monsterNameKeyOverride` unless it is empty; null for a null model or no manager.
    static Vor_NodeMonster* SpawnMonster(MonsterModel* model, const std::string& monsterNameKeyOverride);
    static Vor_NodeMonster* SpawnMonsterOnSpawnPoint(Vor_SpawnPoint* spawnPoint, MonsterModel* model,
                                                     const std::string& monsterNameKeyOverride);
    static Vor_NodeMonster* SpawnMonsterOnTile(const Vor_MapTile* tile, MonsterModel* model,
                                               const std::string& monsterNameKeyOverride);
    static Vor_NodeMonster* SpawnMonsterOnTile(const std::vector<Vor_MapTile*>* tiles, MonsterModel* model,
                                               const std::string& monsterNameKeyOverride);
    Vor_NodeMonster* ImplSpawnMonster(Vor_SpawnPoint* point, MonsterModel* model, const std::string& monsterNameKey);

    /// A random free figure (never a Unique one) with every include trait and no exclude trait.
    static MonsterModel* GetRandomMonster(MonsterTraits includeTraits, MonsterTraits excludeTraits);
    /// The same over `pool`; null for a null pool, or when none passes.
    static MonsterModel* GetRandomMonster(const std::vector<MonsterModel*>* pool, MonsterTraits includeTraits,
                                          MonsterTraits excludeTraits);

    /// 0, with an error in the log, before the manager's first frame.
    static int GetCountInPlay(const MonsterModel* model);
    static bool IsMonsterInPlay(const MonsterModel* model);
    /// Monsters with no cooldown left whose figure does not skip the normal activation.
    static int GetCountThatWillActivate();

    /// Appends the monster to the monsters that die in the monster turn; one already queued (or
    /// null) is not queued again.
    static void QueuePendingDeath(Vor_NodeMonster* monster);
    static bool IsMonsterQueuedForDeath(const Vor_NodeMonster* monster);
    /// The first queued monster still alive as an object (destroyed ones are dropped); null when none.
    static Vor_NodeMonster* DequeuePendingDeath();

    /// The attack machine of the figure, built and started on first use.
    static engine::fsm::MachineComponent* GetCachedMonsterAttackFSM(MonsterModel* model);
    /// Sends "MONSTER/INVESTIGATOR_ATTACK/START" to the investigator-attack machine of the type.
    static void InvestigatorAttackTest(const MonsterType* type);
    /// The investigator-attack machine of the type; null before the first frame or without one.
    static engine::fsm::MachineComponent* InvestigatorAttackFSM(const MonsterType* type);

protected:
    void Initialize() override;
    void Start() override;
    void OnItemAdded(Vor_NodeMonster* monster) override;
    void OnItemRemoved(Vor_NodeMonster* monster, bool destroy) override;
    void OnEmpty() override;

private:
    static Vor_MonsterManager* Published();
    engine::Routine CoroutineStart();
    /// Deals the new monster's copy token when another figure of its picture is on the board.
    void DealCopyToken(Vor_NodeMonster* monster);

    std::optional<std::deque<engine::Ref<Vor_NodeMonster>>> _queuePendingDead;
    engine::Ref<Vor_NodeMonster> _mostRecentMonster;
    // By the type's asset name (types are equal by name).
    std::optional<std::map<std::string, engine::Ref<engine::fsm::MachineComponent>>> _dictInvestigatorAttackFSMs;
    std::optional<std::map<int, engine::Ref<engine::fsm::MachineComponent>>> _dictMonsterAttackFSMs;
    engine::Ref<Vor_MonsterMenuViewManager> _monsterMenu;
};
