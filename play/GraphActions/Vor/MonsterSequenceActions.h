#pragma once
// The multi-frame monster actions: one monster's attack sequence, and the removal of the monsters
// queued for death or of every monster in play, each death sequence played to its end.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"

/// Runs the attack machine of the monster's model; ends when that machine has finished.
class DisplayMonsterMovementSequence : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<DisplayMonsterMovementSequence>& t) {
        t.Field("Monster", &DisplayMonsterMovementSequence::Monster).Field("finishEvent", &DisplayMonsterMovementSequence::finishEvent);
    }
    engine::fsm::ObjectParam Monster;
    engine::fsm::EventId finishEvent;

    void Reset() override { _monsterNode.reset(); }
    void OnEnter() override;

private:
    engine::Routine CoroutineAttack();
    /// `finishEvent` when set (its transition leaves the state), else a plain finish.
    void End();

    engine::Ref<Vor_NodeMonster> _monsterNode;
};

class DisplayPendingDeaths : public engine::fsm::Action {
public:
    void OnEnter() override;

private:
    engine::Routine CoroutineDeaths();
};

class DefeatAllMonsters : public engine::fsm::Action {
public:
    void OnEnter() override;

private:
    engine::Routine CoroutineDefeatAll();
};

namespace MonsterDeaths {
/// Takes the monster out of the registry (which kills it) and waits while its death sequence
/// plays; a monster that is gone meanwhile counts as dead.
engine::Routine CoroutineRemove(engine::Ref<Vor_NodeMonster> monster);
}  // namespace MonsterDeaths
