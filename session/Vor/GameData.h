#pragma once
// GameData: what one game session knows about itself. The session record (GameDataModel) is
// static, so the choices made on the title screen travel into the scenario scene; the scene's
// GameData object carries the counters' change events and mirrors the counters into the machines'
// global variables, where the scenario scripts read them. It also writes and reads the session
// record file "SavedGame/GameData.dat". Main thread only.
//
// Where the counters live: the round in the record (and the global "Round"); the player count is
// the record's party size (-1 without a record), written only to the global; the monster count,
// aggression and fire flag only in their globals; the threat in the globals and the record.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/nrbf/Formatter.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "session/Models/ContentRef.h"
#include "session/Vor/GameDataModel.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

class InvestigatorModel;
class Scenario;
class ScenarioVariant;

class GameData : public SingletonBehaviour<GameData> {
public:
    using IntVarChangedDelegate = engine::Event<int>;

    static void Describe(engine::assets::TypeBuilder<GameData>& t);

    // --- the session ---

    /// Starts a session: every global bool false and int 0, "PlayerCount" the party size, `data`
    /// the record, its party handed to the investigator manager. Null is ignored.
    static void Initialize(std::shared_ptr<GameDataModel> data);
    static bool IsInitialized() { return s_model != nullptr; }
    static std::shared_ptr<GameDataModel> GetGameData() { return s_model; }
    /// The record's scenario and variant; null without a record.
    static ::Scenario* Scenario();
    static ::ScenarioVariant* ScenarioVariant();
    static bool IsSavedGame() { return s_model && s_model->IsSavedGame; }
    static bool IsDebugGame() { return s_model && s_model->IsDebugGame; }
    /// The running scenario's title in the current language; "" without one.
    static std::string LocalizedScenarioName();

    // --- the counters ---

    /// The record's round; 0 without a record.
    static int Round() { return s_model ? s_model->Round : 0; }
    /// Only with a GameData object: the record's round, the event when asked, then the global.
    static void SetRound(int value, bool notifyChange);
    /// The party size of the record; -1 without one.
    static int PlayerCount();
    /// Writes the global only; raises nothing.
    static void SetPlayerCount(int value);
    static int MonsterCount();
    /// Nothing when equal to the global; else the event (with a GameData object), then the global.
    static void SetMonsterCount(int value);
    /// 0 without a GameData object.
    static int TotalThreat();
    static int UnspentThreat();
    /// Need a GameData object: the record, the global, then the event.
    static void SetTotalThreat(int value);
    static void SetUnspentThreat(int value);
    static int Aggression();
    /// Capped at PlayerCount + 6.
    static void SetAggression(int value);
    static bool IsFireBurning();
    static void SetIsFireBurning(bool value);
    /// Once the object is initialised: unspent, then total, raised by `value`.
    static void AddThreat(int value);
    /// Once initialised: unspent lowered by `value`; it may go below 0.
    static void SpendThreat(int value);
    /// Once initialised: unspent raised by `value`; total unchanged.
    static void RefundThreat(int value);

    // Listeners on the live object (nothing without one). Registering removes first, so a
    // listener is never added twice.
    template <class T, class M> static void RegisterRoundChanged(T* t, M m) { Listen(&GameData::RoundChanged, t, m, true); }
    template <class T, class M> static void UnregisterRoundChanged(T* t, M m) { Listen(&GameData::RoundChanged, t, m, false); }
    template <class T, class M> static void RegisterPlayerCountChanged(T* t, M m) { Listen(&GameData::PlayerCountChanged, t, m, true); }
    template <class T, class M> static void UnregisterPlayerCountChanged(T* t, M m) { Listen(&GameData::PlayerCountChanged, t, m, false); }
    template <class T, class M> static void RegisterMonsterCountChanged(T* t, M m) { Listen(&GameData::MonsterCountChanged, t, m, true); }
    template <class T, class M> static void UnregisterMonsterCountChanged(T* t, M m) { Listen(&GameData::MonsterCountChanged, t, m, false); }
    template <class T, class M> static void RegisterTotalThreatChanged(T* t, M m) { Listen(&GameData::TotalThreatChanged, t, m, true); }
    template <class T, class M> static void UnregisterTotalThreatChanged(T* t, M m) { Listen(&GameData::TotalThreatChanged, t, m, false); }
    template <class T, class M> static void RegisterUnspentThreatChanged(T* t, M m) { Listen(&GameData::UnspentThreatChanged, t, m, true); }
    template <class T, class M> static void UnregisterUnspentThreatChanged(T* t, M m) { Listen(&GameData::UnspentThreatChanged, t, m, false); }

    // --- the session record file ---

    /// Working directory + "/SavedGame/GameData.dat".
    static std::string GameDataPath();
    /// "GameData.dat" and the binary save both exist.
    static bool HasSaveData();
    /// Fills the record's ids and version and writes it; false (logged) when it cannot be written,
    /// so the save that asked stops before the binary save. False without a record.
    static bool SaveGameData();
    /// The record of "GameData.dat" with its scenario, variant and party resolved and IsSavedGame
    /// set; null when there is no save, the file cannot be read (logged, naming the file), or the
    /// scenario or variant is unknown (logged).
    static std::shared_ptr<GameDataModel> LoadSavedGameData();
    /// One record from the file; an error when it cannot be read or is no session record.
    static engine::Result<std::shared_ptr<GameDataModel>> ReadGameDataFromDisk(const std::string& filepath);
    /// Writes `data` to `filepath` (the folder made when missing) through a temporary file
    /// renamed into place; a failure is logged and given back.
    static engine::Result<void> WriteGameDataToDisk(const GameDataModel& data, const std::string& filepath);
    /// Deletes the binary save (and its cloud copy when signed in), then "GameData.dat".
    static void ClearSavedGameData();
    /// Start-up: moves the legacy preference keys into a new "GameData.dat", once.
    static void UpgradeSaveData();

protected:
    /// Without a record (a scenario scene opened by itself), starts the debug session.
    void Initialize() override;
    /// Clears the events, drops the record and the published instance.
    void Shutdown() override;

private:
    template <class T, class M>
    static void Listen(IntVarChangedDelegate GameData::*event, T* target, M method, bool add) {
        if (!InstanceExists()) return;
        IntVarChangedDelegate& e = s_instance.get()->*event;
        e.Remove(target, method);
        if (add) e.Add(target, method);
    }
    /// A threat counter: the record's field, the global, then the event; needs a GameData object.
    static void SetThreat(std::int32_t GameDataModel::*field, const char* global, IntVarChangedDelegate GameData::*event,
                          int value);
    static GameData* Live() { return InstanceExists() ? s_instance.get() : nullptr; }
    static const engine::nrbf::Formatter& Formatter();
    engine::Routine CoroutineDebugSession();

    inline static std::shared_ptr<GameDataModel> s_model;
    /// One formatter, made on first use, shared by reads and writes.
    inline static std::unique_ptr<engine::nrbf::Formatter> s_binaryFormatter;

    /// The party of a debug session, set on the scene object.
    std::vector<ContentRef<InvestigatorModel>> _debugInvestigators;

    IntVarChangedDelegate RoundChanged;
    IntVarChangedDelegate PlayerCountChanged;  ///< nothing raises it
    IntVarChangedDelegate MonsterCountChanged;
    IntVarChangedDelegate TotalThreatChanged;
    IntVarChangedDelegate UnspentThreatChanged;
};
