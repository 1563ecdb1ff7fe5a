/*
 * Puts the monster actions into the asset registry under the names that machine files use.
 * Single-step and multi-frame actions are registered alike, since a registration only links a type
 * with its string. Changing a string here cuts off the files that already use it, even when the
 * class stays the same.
 */
#include "play/GraphActions/Vor/MonsterActionTypes.h"

#include "engine/assets/Registry.h"
#include "play/GraphActions/Vor/DisplayMonsterActivations.h"
#include "play/GraphActions/Vor/MonsterNodeActions.h"
#include "play/GraphActions/Vor/MonsterSequenceActions.h"
#include "play/GraphActions/Vor/SpawnMonster.h"

void RegisterMonsterActionTypes() {
    using engine::assets::Register;
    Register<AddActivationDelay>("AddActivationDelay");
    Register<AssignMonsterID>("AssignMonsterID");
    Register<RevealNamedMonster>("RevealNamedMonster");
    Register<SetMonsterHP>("SetMonsterHP");
    Register<ChangeMonsterCooldowns>("ChangeMonsterCooldowns");
    Register<GetMonsterCount>("GetMonsterCount");
    Register<SetMostRecentMonster>("SetMostRecentMonster");
    Register<SpawnMonster>("SpawnMonster");
    Register<DisplayMonsterActivations>("DisplayMonsterActivations");
    Register<DisplayMonsterMovementSequence>("DisplayMonsterMovementSequence");
    Register<DisplayPendingDeaths>("DisplayPendingDeaths");
    Register<DefeatAllMonsters>("DefeatAllMonsters");
}
