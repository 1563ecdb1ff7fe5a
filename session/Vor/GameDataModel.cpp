/*
 * Binds nine members of the session record to their stream names; a member added to the struct
 * stays out of the stream until it is chained here too, as the pointers and the party do.
 */
#include "session/Vor/GameDataModel.h"

void describe(engine::nrbf::ClassDef<GameDataModel>& c) {
    c.name("GameDataModel")
        .member("Round", &GameDataModel::Round)
        .member("TotalThreat", &GameDataModel::TotalThreat)
        .member("UnspentThreat", &GameDataModel::UnspentThreat)
        .member("IsSavedGame", &GameDataModel::IsSavedGame)
        .member("IsDebugGame", &GameDataModel::IsDebugGame)
        .member("ScenarioId", &GameDataModel::ScenarioId)
        .member("VariantName", &GameDataModel::VariantName)
        .member("InvestigatorIds", &GameDataModel::InvestigatorIds)
        .member("ClientVersion", &GameDataModel::ClientVersion);
}
