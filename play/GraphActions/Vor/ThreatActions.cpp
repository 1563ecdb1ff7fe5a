/*
 * Passes threat changes from a script to GameData and finishes at once; an unset value or a
 * missing event leaves the threat as it was.
 */
#include "play/GraphActions/Vor/ThreatActions.h"

#include "engine/fsm/Authoring.h"
#include "play/Vor/Mythos/Vor_MythosEvent.h"
#include "session/Models/MythosEventModel.h"
#include "session/Vor/GameData.h"

void IncreaseThreat::OnEnter() {
    if (IsSet(value)) GameData::AddThreat(Get(value));
    Finish();
}

void SpendThreat::OnEnter() {
    if (IsSet(value)) GameData::SpendThreat(Get(value));
    Finish();
}

// The amount comes from the event's model, so the script has no number to author.
void RefundThreat::OnEnter() {
    auto* event = owner() ? owner()->GetComponent<Vor_MythosEvent>() : nullptr;
    if (event && event->Model) GameData::RefundThreat(event->Model->ThreatCost);
    Finish();
}
