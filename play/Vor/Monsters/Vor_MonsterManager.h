#pragma once
// Stands for the monster registry until the monsters land: the monsters in play, the most recent
// one, the spawn of a generated monster and the end of a monster that leaves the registry. Copy
// tokens, the pending-death queue and the attack machines come with the monsters.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"

class MonsterModel;
class Vor_SpawnPoint;

class Vor_MonsterManager : public Manager<Vor_NodeMonster> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MonsterManager>&) {}

    static Vor_NodeMonster* MostRecentMonster();
    static void SetMostRecentMonster(Vor_NodeMonster* monster);

    /// A generated monster on a random valid spawn point (at the manager without one), named
    /// with `monsterNameKeyOverride` unless it is empty; null for a null model or no manager.
    static Vor_NodeMonster* SpawnMonster(MonsterModel* model, const std::string& monsterNameKeyOverride);
    static Vor_NodeMonster* SpawnMonsterOnSpawnPoint(Vor_SpawnPoint* spawnPoint, MonsterModel* model,
                                                     const std::string& monsterNameKeyOverride);
    Vor_NodeMonster* ImplSpawnMonster(Vor_SpawnPoint* point, MonsterModel* model, const std::string& monsterNameKey);

protected:
    void OnItemRemoved(Vor_NodeMonster* monster, bool destroy) override;

private:
    static Vor_MonsterManager* Published();

    engine::Ref<Vor_NodeMonster> _mostRecentMonster;
};
