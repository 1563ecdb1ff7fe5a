#pragma once
// GameDataModel: the session record, written to "SavedGame/GameData.dat" at every save and read
// by Continue. Stream class "GameDataModel" (no namespace); the stored members in this order. The
// scenario, variant and party are not stored: they are resolved from the ids on load.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Formatter.h"

class InvestigatorModel;
class Scenario;
class ScenarioVariant;

struct GameDataModel {
    std::int32_t Round = 1;  ///< a new record starts at round 1
    std::int32_t TotalThreat = 0;
    std::int32_t UnspentThreat = 0;
    /// Not stored; content records owned by the database (or, for a variant made at run time, by
    /// whoever made the record).
    Scenario* GameScenario = nullptr;
    ScenarioVariant* GameVariant = nullptr;
    /// Not stored; the party in order.
    std::vector<InvestigatorModel*> Investigators;
    bool IsSavedGame = false;  ///< the session was continued from the session record
    bool IsDebugGame = false;  ///< the session was made by a scenario scene opened by itself
    std::int32_t ScenarioId = 0;
    std::optional<std::string> VariantName;      ///< the variant's asset (scene) name
    std::optional<std::string> InvestigatorIds;  ///< the party's ids in order, joined by ","
    std::optional<std::string> ClientVersion;    ///< the display version at the time of writing
};

void describe(engine::nrbf::ClassDef<GameDataModel>& c);
