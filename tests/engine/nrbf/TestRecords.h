/*
 * Declares the plain data records that the serializer tests write and read, with a describe
 * overload for each record class and for the enum. The overloads stand in the same namespace as
 * their type, so argument-dependent lookup can find them. Together the records cover inheritance,
 * null strings, shared and cyclic references, enum values, nested classes, and collections of each
 * of these. At the end come the functions that supply a ready formatter and filled samples; a
 * sample game has to go through release once it is no longer needed.
 */
#pragma once
// Record classes shaped like the save's, described for the tests. interop/Interop.cs holds the
// same classes in C#; keep the two in step.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Formatter.h"

namespace Qor::Common {

namespace nrbf = engine::nrbf;

struct SavedVariable {
    // Makes the type polymorphic, so a SavedFsmBool reached through a SavedVariable pointer can
    // still be told apart from its base at run time.
    virtual ~SavedVariable() = default;
    // An optional string keeps null and the empty string apart, which a plain std::string could
    // not do.
    std::optional<std::string> Name;
};
struct SavedFsmBool : SavedVariable {
    bool Value = false;
};
struct SavedFsmInt : SavedVariable {
    std::int32_t Value = 0;
};
struct SavedFsmString : SavedVariable {
    std::optional<std::string> Value;
};

struct SavedFsm {
    std::optional<std::string> Name;
    std::optional<std::string> ActiveStateName;
    // Starts at -1, which is no valid index, so a fresh record does not seem to point at a first
    // state.
    std::int32_t ActiveStateIndex = -1;
    std::vector<std::shared_ptr<SavedFsmBool>> BoolVars;
    std::vector<std::shared_ptr<SavedFsmInt>> IntVars;
    std::vector<std::shared_ptr<SavedFsmString>> StringVars;
};

struct SavedNode {
    virtual ~SavedNode() = default;
    std::optional<std::string> Name;
    bool Visible = false;
    bool Highlighted = false;
    float WorldX = 0, WorldY = 0, WorldZ = 0;
    bool HasBeenRevealed = false;
};

struct SavedTile {
    virtual ~SavedTile() = default;
    std::optional<std::string> Name;  // kept in memory only
    bool Visible = false;
    float WorldPosX = 0, WorldPosY = 0, WorldPosZ = 0;
    // X, Y and Z at 0 with W at 1 make the identity quaternion, so a default tile is unrotated;
    // all four at 0 would be no rotation at all.
    float WorldRotX = 0, WorldRotY = 0, WorldRotZ = 0, WorldRotW = 1;
};

struct GameSerializer {
    struct SerializedGame {
        std::optional<std::string> SaveGUID = "0000000000000000000000000000001";
        std::int64_t Timestamp = 0;
        nrbf::Dictionary<std::string, std::vector<std::shared_ptr<SavedFsm>>> FSMSaveData;
        nrbf::Dictionary<std::string, std::shared_ptr<SavedNode>> NodeSaveData;
        nrbf::Dictionary<std::string, std::shared_ptr<SavedTile>> TileSaveData;
        // Made with the game, so it is not null by default. Copying a game copies the pointer, and
        // both copies then share one SavedFsm.
        std::shared_ptr<SavedFsm> GlobalVariables = std::make_shared<SavedFsm>();
        std::optional<std::string> ScenarioName = "";
        // Can hold a record this struct knows nothing about; the writer test finds a CurrentPhase
        // member behind it, which belongs to Vor_Game.
        nrbf::Any GameSpecificData;
    };
};

void describe(nrbf::ClassDef<SavedVariable>& c);
void describe(nrbf::ClassDef<SavedFsmBool>& c);
void describe(nrbf::ClassDef<SavedFsmInt>& c);
void describe(nrbf::ClassDef<SavedFsmString>& c);
void describe(nrbf::ClassDef<SavedFsm>& c);
void describe(nrbf::ClassDef<SavedNode>& c);
void describe(nrbf::ClassDef<SavedTile>& c);
void describe(nrbf::ClassDef<GameSerializer::SerializedGame>& c);

}  // namespace Qor::Common

namespace Qor::Vor {

namespace nrbf = engine::nrbf;

// The numbers are set by hand and have gaps because the stream stores the number, not the name:
// Mythos is stored as 5. Renumbering would change what existing data means.
enum class Phase : std::int32_t { Investigator = 0, Mythos = 5, Monster = 7 };
void describe(nrbf::EnumDef<Phase>& e);

// Derives from SavedNode so that it fits wherever a pointer to the base is held, such as
// NodeSaveData or Vor_Game::Nodes.
struct Vor_SavedNode : Common::SavedNode {
    std::int32_t MonsterId = 0;
    Phase NodePhase = Phase::Investigator;
};

/// A link of a cycle: shared and cyclic references.
struct Vor_Link {
    std::optional<std::string> Label;
    // Links that form a ring keep each other's reference count above zero, so they are not freed
    // until one Next is reset.
    std::shared_ptr<Vor_Link> Next;
};

/// Every primitive kind.
struct Vor_Numbers {
    bool B = false;
    std::uint8_t U8 = 0;
    std::int8_t I8 = 0;
    std::int16_t I16 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    // Sixteen bits wide, since a .NET Char is one UTF-16 code unit.
    char16_t C = 0;
};

struct Vor_Game {
    struct Room {  // written as Qor.Vor.Vor_Game+Room
        std::optional<std::string> Id;
        bool Explored = false;
    };
    Phase CurrentPhase = Phase::Investigator;
    std::int32_t Round = 0;
    nrbf::List<std::string> RoomNames;
    nrbf::List<std::int32_t> Threats;
    nrbf::List<std::shared_ptr<Common::SavedNode>> Nodes;
    // Keyed by an enum, for which the writer test expects an EnumEqualityComparer in place of the
    // string comparer.
    nrbf::Dictionary<Phase, std::int32_t> PhaseCounts;
    nrbf::Dictionary<std::int32_t, std::optional<std::string>> Names;
    std::vector<Phase> Phases;
    std::vector<nrbf::Any> Extras;
    std::vector<std::shared_ptr<Room>> Rooms;
    // Held by value, so unlike the entries of Rooms it can be neither null nor shared.
    Room Entrance;
    std::vector<std::int32_t> Seeds;
    std::vector<std::optional<std::string>> Notes;
    std::shared_ptr<Vor_Link> Loop;
    Vor_Numbers Numbers;
};

void describe(nrbf::ClassDef<Vor_SavedNode>& c);
void describe(nrbf::ClassDef<Vor_Link>& c);
void describe(nrbf::ClassDef<Vor_Numbers>& c);
void describe(nrbf::ClassDef<Vor_Game::Room>& c);
void describe(nrbf::ClassDef<Vor_Game>& c);

}  // namespace Qor::Vor

/// The session record: a class without a namespace.
struct GameDataModel {
    std::int32_t Round = 0;
    std::int32_t TotalThreat = 0;
    std::int32_t UnspentThreat = 0;
    bool IsSavedGame = false;
    bool IsDebugGame = false;
    std::int32_t ScenarioId = 0;
    std::optional<std::string> VariantName;
    std::optional<std::string> InvestigatorIds;
    std::optional<std::string> ClientVersion;
};
void describe(engine::nrbf::ClassDef<GameDataModel>& c);

namespace nrbf_test {

/// A Formatter with every test record added.
engine::nrbf::Formatter& formatter();

/// The sample game that the interop tests exchange with the C# side (MakeSample there).
Qor::Common::GameSerializer::SerializedGame makeSample();
// This record holds only numbers, flags and strings, with no pointers, so it needs no release.
GameDataModel makeSampleGameData();
/// Breaks the sample's reference cycle, so it can be freed.
void release(Qor::Common::GameSerializer::SerializedGame& game);

}  // namespace nrbf_test
