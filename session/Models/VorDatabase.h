#pragma once
// VorDatabase: the content database, every product, investigator, monster, item, mythos event,
// room, scenario and puzzle layout of the game, loaded once from one built-in file and read-only
// afterwards (see VorDatabaseFile.h for the file). Lookups are linear scans in database order;
// "first" means first in that order. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/core/Result.h"
#include "session/Models/InvestigatorModel.h"
#include "session/Models/ItemModel.h"
#include "session/Models/MonsterModel.h"
#include "session/Models/MythosEventModel.h"
#include "session/Models/ProductModel.h"
#include "session/Models/PuzzleModels.h"
#include "session/Models/RoomModel.h"
#include "session/Models/Scenario.h"

template <class T>
using RecordArray = std::vector<std::unique_ptr<T>>;

class VorDatabase {
public:
    /// Loaded by its own loader (the file resolves names after every record is built).
    using DescribedRoot = VorDatabase;

    static constexpr const char* DB_PATH = "Assets/Resources/Database/";
    static constexpr const char* DB_FILE = "Assets/Resources/Database/Database.Asset";
    static constexpr const char* TEMPLATES_PATH = "Assets/Resources/Database/Templates/";

    VorDatabase() = default;
    VorDatabase(const VorDatabase&) = delete;
    VorDatabase& operator=(const VorDatabase&) = delete;

    /// Reads a database file's text; `file` names it in errors. Faults in records are errors that
    /// name the file, the record and the field (each is logged; the field reads null and the rest
    /// loads; loadErrors() keeps them). Only text that is no database at all fails whole.
    static engine::Result<std::unique_ptr<VorDatabase>> FromText(std::string_view text, std::string file);
    /// Makes `Resources::Load<VorDatabase>` read "*.json" database files.
    static void RegisterLoader();

    const std::string& name() const { return _name; }
    /// The faults found when it loaded; empty for a sound file.
    const std::vector<engine::assets::LoadError>& loadErrors() const { return _loadErrors; }

    const RecordArray<InvestigatorModel>& Investigators() const { return _investigators; }
    const RecordArray<MonsterModel>& Monsters() const { return _monsters; }
    const RecordArray<ItemModel>& Items() const { return _items; }
    const RecordArray<MythosEventModel>& MythosEvents() const { return _mythosEvents; }
    const RecordArray<ProductModel>& GetProducts() const { return _products; }
    const RecordArray<RoomModel>& Rooms() const { return _rooms; }
    const RecordArray<Scenario>& Scenarios() const { return _scenarios; }
    const RecordArray<MonsterType>& MonsterTypes() const { return _monsterTypes; }
    const RecordArray<MythosEventTypeModel>& MythosEventTypes() const { return _mythosEventTypes; }
    const RecordArray<TileModel>& Tiles() const { return _tiles; }
    const RecordArray<SlidePuzzleModel>& SlidePuzzles() const { return _puzzlesSlide; }
    const RecordArray<LockPuzzleModel>& LockPuzzles() const { return _puzzlesLock; }
    const RecordArray<TowerPuzzleModel>& TowerPuzzles() const { return _puzzlesTower; }
    const RecordArray<PipePuzzleModel>& PipePuzzles() const { return _puzzlesPipe; }

    ProductModel* GetProductByCode(std::string_view code) const;
    std::vector<ProductModel*> GetProductsByLine(ProductLine line) const;
    Scenario* GetScenario(int id) const;
    /// Name key compared ignoring case.
    Scenario* GetScenarioByName(std::string_view scenarioNameKey) const;
    /// A variant's asset name compared exactly.
    Scenario* GetScenarioBySceneName(std::string_view sceneName) const;
    /// The first scenario's variant of that name, ignoring case.
    ScenarioVariant* GetVariantByName(std::string_view sceneName) const;
    /// `ownedOnly` false: every scenario (null entries included); true: the available ones, tested now.
    std::vector<Scenario*> GetAvailableScenarios(bool ownedOnly) const;
    /// The investigators of the owned products, once each, sorted by name in the current language
    /// (stable: equal names keep collection order).
    std::vector<InvestigatorModel*> GetAvailableInvestigators() const;
    std::vector<MythosEventModel*> GetMythosEventsForTypes(const std::vector<const MythosEventTypeModel*>& types) const;
    std::vector<MythosEventModel*> GetMythosEventsForType(const MythosEventTypeModel* type) const;
    /// Name key compared ignoring case.
    RoomModel* GetRoomByName(std::string_view roomName) const;
    RoomModel* GetRoomById(int roomId) const;

    SlidePuzzleModel* GetRandomSlidePuzzle(Qor::Vor::PicturePuzzleManagerBase::PicturePuzzleType size, int minDifficulty,
                                           int maxDifficulty) const;
    TowerPuzzleModel* GetRandomTowerPuzzle(Qor::Vor::TowerPuzzleManagerBase::TowerPuzzleType size, int minDifficulty,
                                           int maxDifficulty) const;
    LockPuzzleModel* GetRandomLockPuzzle(int minDifficulty, int maxDifficulty) const;
    PipePuzzleModel* GetRandomPipePuzzle(int minDifficulty, int maxDifficulty) const;
    int GetSlidePuzzleCountofSize(Qor::Vor::PicturePuzzleManagerBase::PicturePuzzleType size, int difficulty) const;
    int GetLockPuzzleCountofDifficulty(int difficulty) const;
    int GetTowerPuzzleCountofDifficulty(int difficulty) const;
    int GetPipePuzzleCountofDifficulty(int difficulty) const;

    /// Releases the pictures and templates that a game loaded (items, monsters, mythos events).
    void UnloadRuntimeAssets();

    /// The record of that kind and asset name; null with `why` set ("unknown ItemModel 'X'", or
    /// the kind the name belongs to) when there is none.
    ContentRecord* FindRecord(std::type_index kind, std::string_view name, std::string& why) const;
    /// "ItemModel" for the kind of ItemModel records.
    static std::string KindName(std::type_index kind);
    /// The same, typed; null when none.
    template <class T>
    T* Find(std::string_view name) const {
        std::string why;
        return static_cast<T*>(FindRecord(typeid(T), name, why));
    }

private:
    friend class VorDatabaseFile;

    struct IndexEntry {
        std::type_index kind;
        ContentRecord* record;
    };

    std::string _name;
    std::vector<engine::assets::LoadError> _loadErrors;
    /// Every record by asset name (a name may be used once in each kind).
    std::unordered_map<std::string, std::vector<IndexEntry>> _index;

    RecordArray<ProductModel> _products;
    RecordArray<InvestigatorModel> _investigators;
    RecordArray<MonsterType> _monsterTypes;
    RecordArray<MonsterModel> _monsters;
    RecordArray<ItemModel> _items;
    RecordArray<MythosEventTypeModel> _mythosEventTypes;
    RecordArray<MythosEventModel> _mythosEvents;
    RecordArray<RoomModel> _rooms;
    RecordArray<TileModel> _tiles;
    RecordArray<Scenario> _scenarios;
    RecordArray<SlidePuzzleModel> _puzzlesSlide;
    RecordArray<LockPuzzleModel> _puzzlesLock;
    RecordArray<TowerPuzzleModel> _puzzlesTower;
    RecordArray<PipePuzzleModel> _puzzlesPipe;
    ContentRef<ProductModel> _debugProduct;
    // Whether the file has each puzzle array: the counts tell a missing one (-1) from an empty one.
    bool _hasPuzzlesSlide = false;
    bool _hasPuzzlesLock = false;
    bool _hasPuzzlesTower = false;
    bool _hasPuzzlesPipe = false;
};
