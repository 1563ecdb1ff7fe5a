/*
 * Answers script questions about the party and owned products, by event or by stored index.
 * CheckInvestigator turns an investigator into a party position and GetInvestigatorId turns a
 * position into an id; both read the investigator manager's party list, and -1 stands for no
 * result in both.
 */
#include "play/GraphActions/Vor/PartyActions.h"

#include <algorithm>

#include "framework/Tools/DebugBehaviour.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"

void CheckInvestigator::Describe(engine::assets::TypeBuilder<CheckInvestigator>& t) {
    t.Field("investigator", &CheckInvestigator::investigator)
        .Field("ResultIndex", &CheckInvestigator::ResultIndex)
        .Field("InvestigatorInPlayEvent", &CheckInvestigator::InvestigatorInPlayEvent)
        .Field("InvestigatorNotInPlayEvent", &CheckInvestigator::InvestigatorNotInPlayEvent);
}

void CheckInvestigator::OnEnter() {
    const auto& party = Vor_InvestigatorManager::Investigators;
    // An empty party is answered before ResultIndex is written.
    if (party.empty()) return SendEvent(InvestigatorNotInPlayEvent);
    const auto it = std::find(party.begin(), party.end(), investigator.get());
    // The null test keeps an unset investigator from matching an empty slot. A match in the third
    // slot stores 2.
    const bool found = investigator && it != party.end();
    Set(ResultIndex, found ? static_cast<int>(it - party.begin()) : -1);
    SendEvent(found ? InvestigatorInPlayEvent : InvestigatorNotInPlayEvent);
}

void GetInvestigatorId::Describe(engine::assets::TypeBuilder<GetInvestigatorId>& t) {
    t.Field("PlayerIndex", &GetInvestigatorId::PlayerIndex).Field("storeResult", &GetInvestigatorId::storeResult);
}

void GetInvestigatorId::OnEnter() {
    // Finishing first lets the early returns below leave a completed action.
    Finish();
    if (!IsSet(storeResult)) return;
    // Written before the checks, so a rejected index cannot leave an older id in the variable.
    Set(storeResult, -1);
    const int index = Get(PlayerIndex);
    if (!IsSet(PlayerIndex) || index < 0 || index > kMaxPlayerIndex) {
        DebugBehaviour::LogError("GetInvestigatorId: - Invalid Index");
        return;
    }
    const auto& party = Vor_InvestigatorManager::Investigators;
    // The index must lie within both the player count and the list, and the slot must be filled.
    // With two players, index 2 keeps -1 without an error being logged.
    if (index < GameData::PlayerCount() && index < static_cast<int>(party.size()) && party[index])
        Set(storeResult, party[index]->Id());
}

void IsProductOwned::Describe(engine::assets::TypeBuilder<IsProductOwned>& t) {
    t.Field("Product", &IsProductOwned::Product)
        .Field("trueEvent", &IsProductOwned::trueEvent)
        .Field("falseEvent", &IsProductOwned::falseEvent);
}

void IsProductOwned::OnEnter() {
    Finish();
    // A missing product counts as not owned.
    SendEvent(Product && Product->Owned() ? trueEvent : falseEvent);
}
