#pragma once
// Stands for the monster registry until monsters land: the spawn of a generated monster, which
// the developer console asks for. Nothing spawns yet, so no monster comes back.

#include <string>

class MonsterModel;
class Vor_NodeMonster;

class Vor_MonsterManager {
public:
    /// Spawns a generated monster of `model` on a random spawn point, named by the override key
    /// when not empty; null for a null model.
    static Vor_NodeMonster* SpawnMonster(MonsterModel* /*model*/, const std::string& /*monsterNameKeyOverride*/) {
        return nullptr;
    }
};
