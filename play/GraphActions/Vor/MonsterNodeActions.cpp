/*
 * Changes, counts and selects monsters for scripts, finishing within the entry that started the
 * action. The single-monster actions share one OnEnter that picks the target and then calls their
 * PerformAction, which can therefore use _monster without a null check. The others skip that step
 * and go straight to the registry or the monster manager.
 */
#include "play/GraphActions/Vor/MonsterNodeActions.h"

#include <memory>

#include "framework/Tools/Manager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"

void MonsterNodeActionBase::OnEnter() {
    // A monster kept from an earlier entry is reused while it exists, even if another has since
    // become the most recent. A named object that is gone or carries no monster falls back to the
    // most recent one.
    if (!_monster) {
        Vor_NodeMonster* found = nullptr;
        if (!UseMostRecent)
            if (engine::GameObject* object = Get(MonsterNode).get()) found = object->GetComponent<Vor_NodeMonster>();
        _monster = found ? found : Vor_MonsterManager::MostRecentMonster();
    }
    if (_monster) PerformAction();
    Finish();
}

std::string MonsterNodeActionBase::ErrorCheck() const {
    return !UseMostRecent && MonsterNode.IsUnset() ? "Specified MonsterNode is required" : std::string();
}

void AddActivationDelay::PerformAction() {
    if (IsSet(Delay)) _monster->SetCooldown(_monster->Cooldown() + Get(Delay));
}

void AssignMonsterID::PerformAction() { _monster->SetCopyID(static_cast<int>(MonsterID)); }

void RevealNamedMonster::PerformAction() {
    _monster->Reveal(true);
    _monster->SetMonsterName(std::make_shared<LocalizationPacket>(MonsterName));
}

void SetMonsterHP::PerformAction() {
    // Unset, zero and negative values leave the toughness as it was.
    if (IsSet(HitPoints) && Get(HitPoints) > 0) _monster->Toughness = Get(HitPoints);
}

void ChangeMonsterCooldowns::OnEnter() {
    const int delta = Get(Delta);
    // The null filter selects every registered monster; an empty optional becomes an empty list,
    // so the loop simply does nothing.
    for (Vor_NodeMonster* monster : Manager<Vor_NodeMonster>::FindItems(nullptr).value_or(std::vector<Vor_NodeMonster*>{}))
        monster->SetCooldown(monster->Cooldown() + delta);
    Finish();
}

void GetMonsterCount::OnEnter() {
    if (Model && IsBound(storeResult)) Set(storeResult, Vor_MonsterManager::GetCountInPlay(Model.get()));
    Finish();
}

void SetMostRecentMonster::OnEnter() {
    // An empty reference or an object of another type fails the cast and keeps the current most
    // recent monster.
    if (auto* monster = dynamic_cast<Vor_NodeMonster*>(Get(MenuItem).get())) Vor_MonsterManager::SetMostRecentMonster(monster);
    Finish();
}
