/*
 * Plays monster attacks and deaths over several frames, holding the script state until they are
 * over. Each action starts a coroutine from OnEnter and finishes from inside it, or at once when
 * there is nothing to play. The two death actions share CoroutineRemove and await it per monster,
 * so deaths play one after another. Monsters and attack machines are held through Ref, since
 * either may vanish during a wait.
 */
#include "play/GraphActions/Vor/MonsterSequenceActions.h"

#include <vector>

#include "framework/Tools/Manager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "session/Vor/Vor_Globals.h"

namespace MonsterDeaths {

// The Ref is taken by value so that it lives in the coroutine's own frame and stays valid across
// the wait.
engine::Routine CoroutineRemove(engine::Ref<Vor_NodeMonster> monster) {
    Manager<Vor_NodeMonster>::RemoveItem(monster.get());
    // The Ref is tested before the call, so a monster destroyed during its sequence ends the wait.
    co_await engine::WaitWhile{[monster] { return monster && monster->IsExecutingDeathSequence(); }};
}

}  // namespace MonsterDeaths

// --- DisplayMonsterMovementSequence ---

void DisplayMonsterMovementSequence::OnEnter() {
    if (!IsSet(Monster)) return End();
    _monsterNode = dynamic_cast<Vor_NodeMonster*>(Get(Monster).get());
    StartCoroutine(CoroutineAttack());
}

engine::Routine DisplayMonsterMovementSequence::CoroutineAttack() {
    Vor_NodeMonster* monster = _monsterNode.get();
    // Stays null when the monster is gone or has no model; the attack is then skipped and the
    // action still ends.
    engine::Ref<engine::fsm::MachineComponent> attack(
        monster && monster->Model() ? Vor_MonsterManager::GetCachedMonsterAttackFSM(monster->Model()) : nullptr);
    if (attack) {
        // Only a finished machine is started again; one still running just receives the event.
        if (attack->machine().IsFinished()) attack->machine().Start();
        co_await engine::NextFrame{};
        // Tested again because the machine may have been destroyed during the frame that was
        // waited.
        if (attack) attack->machine().SendEvent(std::string_view(Vor_Globals::Event_Monster_Attack_Start));
        co_await engine::WaitWhile{[attack] { return attack && !attack->machine().IsFinished(); }};
    }
    End();
}

void DisplayMonsterMovementSequence::End() {
    if (finishEvent) SendEvent(finishEvent);
    else Finish();
}

// --- DisplayPendingDeaths ---

void DisplayPendingDeaths::OnEnter() { StartCoroutine(CoroutineDeaths()); }

engine::Routine DisplayPendingDeaths::CoroutineDeaths() {
    // The queue is asked again after each death, so monsters queued while one was dying are
    // handled in the same run.
    while (Vor_NodeMonster* next = Vor_MonsterManager::DequeuePendingDeath())
        co_await MonsterDeaths::CoroutineRemove(engine::Ref<Vor_NodeMonster>(next));
    Finish();
}

// --- DefeatAllMonsters ---

void DefeatAllMonsters::OnEnter() {
    if (!Manager<Vor_NodeMonster>::FindItem(nullptr)) return Finish();
    StartCoroutine(CoroutineDefeatAll());
}

engine::Routine DefeatAllMonsters::CoroutineDefeatAll() {
    // Takes the first monster afresh each time instead of walking a list, which is open to change
    // during the waits. The loop ends only because CoroutineRemove takes each monster out of the
    // registry.
    while (Vor_NodeMonster* first = Manager<Vor_NodeMonster>::FindItem(nullptr))
        co_await MonsterDeaths::CoroutineRemove(engine::Ref<Vor_NodeMonster>(first));
    Finish();
}
