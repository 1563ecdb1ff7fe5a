#pragma once
// DisplayMonsterActivations: the monster turn. Every monster in play when the turn begins, in
// registration order, loses one turn of cooldown; a ready one (cooldown 0, and a model that does
// not skip normal activations) first acts: the template's machine runs for it (its "NodeMonster"
// variable names the monster) until that machine finishes or the monster dies, is queued for
// death or is gone. A monster that is dead, queued for death or gone by its turn does not act; a
// monster spawned during the turn waits for the next one. The monster drawer is locked from the
// end of the first activation to the end of the turn, then goes back to its earlier lock.

#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "play/GraphActions/Common/RunFSM.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"

class DisplayMonsterActivations : public RunFSM {
public:
    static constexpr const char* kMonsterVariable = "NodeMonster";
    static constexpr float kPauseSeconds = 0.1f;

    static void Describe(engine::assets::TypeBuilder<DisplayMonsterActivations>& t) { t.Base<RunFSM>(); }

    void OnEnter() override;
    void OnExit() override;

protected:
    /// The turn finishes itself.
    void CheckIfFinished() override {}

private:
    engine::Routine CoroutineTurn(std::vector<engine::Ref<Vor_NodeMonster>> monsters, bool wasLocked);
    /// Runs the machine for `monster` until it is over.
    engine::Routine CoroutineActivate(engine::Ref<Vor_NodeMonster> monster);

    engine::RoutineHandle _turn;
    bool _wasLocked = false;
};
