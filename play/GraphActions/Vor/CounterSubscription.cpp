/*
 * Connects one handler to one of four counter events in GameData. _target records which event
 * holds the registration and doubles as the listening flag, so Listen and Drop must agree on it. A
 * change arrives in OnChanged, which ignores the new value and calls the stored handler.
 */
#include "play/GraphActions/Vor/CounterSubscription.h"

#include "session/Vor/GameData.h"

bool CounterSubscription::Listen(ConditionTarget target, std::function<void()> onChange) {
    Drop();
    switch (target) {
        case ConditionTarget::Round: GameData::RegisterRoundChanged(this, &CounterSubscription::OnChanged); break;
        case ConditionTarget::MonsterCount: GameData::RegisterMonsterCountChanged(this, &CounterSubscription::OnChanged); break;
        case ConditionTarget::TotalThreat: GameData::RegisterTotalThreatChanged(this, &CounterSubscription::OnChanged); break;
        case ConditionTarget::UnspentThreat: GameData::RegisterUnspentThreatChanged(this, &CounterSubscription::OnChanged); break;
        // Returns before _target is set, so a later Drop has nothing to unregister.
        default: return false;
    }
    _target = target;
    _onChange = std::move(onChange);
    return true;
}

void CounterSubscription::Drop() {
    if (!_target) return;
    // Must mirror the switch in Listen: a case present only there would leave this object
    // registered after Drop.
    switch (*_target) {
        case ConditionTarget::Round: GameData::UnregisterRoundChanged(this, &CounterSubscription::OnChanged); break;
        case ConditionTarget::MonsterCount: GameData::UnregisterMonsterCountChanged(this, &CounterSubscription::OnChanged); break;
        case ConditionTarget::TotalThreat: GameData::UnregisterTotalThreatChanged(this, &CounterSubscription::OnChanged); break;
        case ConditionTarget::UnspentThreat: GameData::UnregisterUnspentThreatChanged(this, &CounterSubscription::OnChanged); break;
        default: break;
    }
    // Makes a second Drop, such as the one in the destructor, do nothing.
    _target.reset();
}

void CounterSubscription::OnChanged(int) {
    if (!_target) return;
    auto onChange = _onChange;  // the handler may drop this subscription while it runs
    if (onChange) onChange();
}
