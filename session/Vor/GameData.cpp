// GameData: the session, its counters and the debug session of a scenario scene opened by itself.
// The session record file is in GameDataFile.cpp.

#include "session/Vor/GameData.h"

#include <algorithm>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Scene.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"
#include "session/Vor/Vor_Globals.h"

using Qor::Common::PersistantGameObject;

void GameData::Describe(engine::assets::TypeBuilder<GameData>& t) {
    t.Field("_debugInvestigators", &GameData::_debugInvestigators);
}

// --- the session ---

void GameData::Initialize(std::shared_ptr<GameDataModel> data) {
    if (!data) return;
    // Must come before the player count is written, because the reset sets the int globals to 0
    // and would wipe it.
    Vor_Globals::ResetFsmGlobals();
    // Read from the parameter while it still owns the record; the move on the next line leaves it
    // null.
    SetPlayerCount(static_cast<int>(data->Investigators.size()));
    s_model = std::move(data);
    // Receives the address of the vector inside the record, not a copy, so the list lives only as
    // long as the record does.
    Vor_InvestigatorManager::SetInvestigators(&s_model->Investigators);
}

::Scenario* GameData::Scenario() { return s_model ? s_model->GameScenario : nullptr; }

::ScenarioVariant* GameData::ScenarioVariant() { return s_model ? s_model->GameVariant : nullptr; }

std::string GameData::LocalizedScenarioName() {
    const ::Scenario* scenario = Scenario();
    return scenario ? scenario->Name.LocalizedText() : std::string();
}

// --- the counters ---

void GameData::SetRound(int value, bool notifyChange) {
    // The record changes before the event and the global after it. A listener that calls Round()
    // sees the new round, while one that reads the global still sees the old one.
    GameData* live = Live();
    if (!live) return;
    if (s_model) s_model->Round = value;
    if (notifyChange) live->RoundChanged(value);
    Vor_Globals::SetFsmGlobalInt(Vor_Globals::FsmGlobalVariableRound, value);
}

int GameData::PlayerCount() { return s_model ? static_cast<int>(s_model->Investigators.size()) : -1; }

void GameData::SetPlayerCount(int value) { Vor_Globals::SetFsmGlobalInt(Vor_Globals::FsmGlobalVariablePlayerCount, value); }

int GameData::MonsterCount() { return Vor_Globals::GetFsmGlobalInt(Vor_Globals::FsmGlobalVariableMonsterCount); }

// Listeners run before the global is written, so during the event MonsterCount() still returns the
// old count and the new one is the event's argument.
void GameData::SetMonsterCount(int value) {
    if (value == MonsterCount()) return;
    if (GameData* live = Live()) live->MonsterCountChanged(value);
    Vor_Globals::SetFsmGlobalInt(Vor_Globals::FsmGlobalVariableMonsterCount, value);
}

int GameData::TotalThreat() {
    return Live() ? Vor_Globals::GetFsmGlobalInt(Vor_Globals::FsmGlobalVariableTotalThreat) : 0;
}

int GameData::UnspentThreat() {
    return Live() ? Vor_Globals::GetFsmGlobalInt(Vor_Globals::FsmGlobalVariableUnspentThreat) : 0;
}

// The member pointers choose which counter is handled, so total and unspent threat share one order
// of steps. Unlike the round and the monster count, the global is written before the event, so a
// listener that reads the counter back gets the new value.
void GameData::SetThreat(std::int32_t GameDataModel::*field, const char* global, IntVarChangedDelegate GameData::*event,
                         int value) {
    GameData* live = Live();
    if (!live) return;
    if (s_model) (*s_model).*field = value;
    Vor_Globals::SetFsmGlobalInt(global, value);
    (live->*event)(value);
}

void GameData::SetTotalThreat(int value) {
    SetThreat(&GameDataModel::TotalThreat, Vor_Globals::FsmGlobalVariableTotalThreat, &GameData::TotalThreatChanged, value);
}

void GameData::SetUnspentThreat(int value) {
    SetThreat(&GameDataModel::UnspentThreat, Vor_Globals::FsmGlobalVariableUnspentThreat, &GameData::UnspentThreatChanged,
              value);
}

int GameData::Aggression() { return Vor_Globals::GetFsmGlobalInt(Vor_Globals::FsmGlobalVariableAggression); }

void GameData::SetAggression(int value) {
    // With 4 investigators the cap is 10, so 12 is stored as 10. Without a record PlayerCount() is
    // -1 and the cap is 5. There is no lower limit.
    Vor_Globals::SetFsmGlobalInt(Vor_Globals::FsmGlobalVariableAggression, std::min(value, PlayerCount() + 6));
}

bool GameData::IsFireBurning() { return Vor_Globals::CheckFsmGlobalFlag(Vor_Globals::FsmGlobalVariableFireBurning); }

void GameData::SetIsFireBurning(bool value) {
    Vor_Globals::SetFsmGlobalBool(Vor_Globals::FsmGlobalVariableFireBurning, value);
}

// From unspent 2 and total 5, adding 3 gives 5 and 8. Listeners to the unspent change run while
// the total is still 5.
void GameData::AddThreat(int value) {
    if (!InstanceExists()) return;
    SetUnspentThreat(UnspentThreat() + value);
    SetTotalThreat(TotalThreat() + value);
}

void GameData::SpendThreat(int value) {
    if (InstanceExists()) SetUnspentThreat(UnspentThreat() - value);
}

void GameData::RefundThreat(int value) {
    if (InstanceExists()) SetUnspentThreat(UnspentThreat() + value);
}

// --- the object's life ---

void GameData::Initialize() {
    // A record is set when the game came from the title screen; without one the scene was
    // opened by itself and makes its own session.
    if (!s_model) StartCoroutine(CoroutineDebugSession());
}

void GameData::Shutdown() {
    // These events belong to this object, not to the class, so even a duplicate clears its own
    // before the check below.
    RoundChanged.Clear();
    PlayerCountChanged.Clear();
    MonsterCountChanged.Clear();
    TotalThreatChanged.Clear();
    UnspentThreatChanged.Clear();
    // A duplicate that removed itself at creation leaves the session to the published object.
    if (s_instance && s_instance.get() != this) return;
    // The record is static and would otherwise outlive the object and pass for a running session.
    // A caller still holding the pointer from GetGameData() keeps the record itself alive.
    s_model.reset();
    SingletonBehaviour<GameData>::Shutdown();
}

engine::Routine GameData::CoroutineDebugSession() {
    // The name is taken before the first wait, so a change of active scene while the database
    // loads cannot alter which scenario is looked up.
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    const std::string sceneName = active ? active->name() : std::string();
    while (!VorDBManager::IsInitialized()) co_await engine::NextFrame{};

    const VorDatabase* db = VorDBManager::DB();
    ::Scenario* scenario = db->GetScenarioBySceneName(sceneName);
    ::ScenarioVariant* variant = db->GetVariantByName(sceneName);
    // The texts are awaited before the session starts, so they are requested first. This also runs
    // when the scenario is unknown, with the scene name standing in for its key.
    if (PersistantGameObject* root = PersistantGameObject::Instance()) {
        const std::string language =
            QorPlayerPrefs::GetString(PersistantGameObject::kPrefLanguage, PersistantGameObject::kDefaultLanguage);
        co_await root->CoroutineLoadScenarioLocalization(scenario ? scenario->NameKey() : sceneName, language);
    }
    // The scene name has to match both a scenario and a variant; with either missing no session
    // starts and s_model stays null.
    if (!scenario || !variant) {
        DebugBehaviour::LogError("Unable to find the scenario/variant associated with this scene!");
        co_return;
    }
    auto model = std::make_shared<GameDataModel>();
    model->GameScenario = scenario;
    model->GameVariant = variant;
    // Empty references are skipped, so the player count covers just the investigators that
    // resolved.
    for (const auto& investigator : _debugInvestigators)
        if (investigator) model->Investigators.push_back(investigator.get());
    model->IsDebugGame = true;
    // The overload with an argument is the static session start; the one without is the object's
    // own hook that launched this coroutine.
    Initialize(std::move(model));
}
