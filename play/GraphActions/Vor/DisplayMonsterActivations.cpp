#include "play/GraphActions/Vor/DisplayMonsterActivations.h"

#include "engine/assets/Registry.h"
#include "engine/fsm/Template.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/GameView/Vor_MenuViewManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"

namespace {
using MonsterDrawer = Vor_MenuViewManager<Vor_NodeMonster>;

/// In play and free to act: not dead, not waiting for its death, not gone.
bool CanAct(const engine::Ref<Vor_NodeMonster>& monster) {
    return monster && !monster->IsDead() && !Vor_MonsterManager::IsMonsterQueuedForDeath(monster.get());
}
}  // namespace

void DisplayMonsterActivations::OnEnter() {
    if (!runFsm) {
        SendEvent(finishEvent);
        return Finish();
    }
    runFsm->SetRestartOnEnable(true);
    // The turn's own list: monsters that leave meanwhile read as gone, new ones are not on it.
    std::vector<engine::Ref<Vor_NodeMonster>> monsters;
    for (Vor_NodeMonster* m : Manager<Vor_NodeMonster>::FindItems(nullptr).value_or(std::vector<Vor_NodeMonster*>{}))
        monsters.emplace_back(m);
    _wasLocked = MonsterDrawer::IsLocked();
    _turn = StartCoroutine(CoroutineTurn(std::move(monsters), _wasLocked));
}

void DisplayMonsterActivations::OnExit() {
    // Left before its end: the turn stops where it is and the drawer gets its lock back.
    if (_turn.IsRunning()) {
        _turn.Stop();
        MonsterDrawer::SetIsLocked(_wasLocked);
    }
    RunFSM::OnExit();
}

engine::Routine DisplayMonsterActivations::CoroutineTurn(std::vector<engine::Ref<Vor_NodeMonster>> monsters, bool wasLocked) {
    for (const engine::Ref<Vor_NodeMonster>& monster : monsters) {
        if (!monster) continue;
        if (monster->Cooldown() <= 0 && !monster->IgnoreNormalActivation() && CanAct(monster)) {
            co_await CoroutineActivate(monster);
            MonsterDrawer::SetIsLocked(true);
            if (runFsm) runFsm->Stop();
            co_await engine::WaitForSeconds{kPauseSeconds};
        }
        if (monster) monster->SetCooldown(monster->Cooldown() - 1);
    }
    MonsterDrawer::SetIsLocked(wasLocked);
    _turn = engine::RoutineHandle();  // over: leaving the state now stops nothing
    SendEvent(finishEvent);
    Finish();
}

engine::Routine DisplayMonsterActivations::CoroutineActivate(engine::Ref<Vor_NodeMonster> monster) {
    engine::fsm::Machine& run = *runFsm;
    engine::fsm::ApplyOverrides(run, fsmTemplateControl.overrides);
    if (engine::fsm::Variable* v = run.FindVariable(engine::fsm::VariableType::Object, kMonsterVariable)) {
        v->SetObjectType(engine::assets::Registry::Find("Vor_NodeMonster"));
        v->Set(monster.get());
    }
    run.SetEnabled(true);
    if (!run.IsRunning()) run.Start();
    // RunFSM's per-frame update steps the machine meanwhile.
    co_await engine::WaitWhile{[this, monster] { return CanAct(monster) && runFsm && !runFsm->IsFinished(); }};
}
