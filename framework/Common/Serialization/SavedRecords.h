#pragma once
// The per-object records of the binary save: the state of state machines (with their bool, int and
// string variables), of board nodes and of map tiles. Plain described structs; the serializers
// that fill them live beside (FsmSerializer, NodeSerializer, TileSerializer).
//
// Stream names are "Qor.Common." plus the class name. A subclass lists its own members first,
// then the inherited ones; the game derives its node and tile records from SavedNode and
// SavedTile (keep them polymorphic: they are held through base pointers).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Formatter.h"

namespace Qor::Common {

/// Base of the variable records.
struct SavedVariable {
    virtual ~SavedVariable() = default;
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

/// One state machine: its active state and variables, in the machine's order. Also the record of
/// the runtime's global variables, where only the three arrays are used. A new record has every
/// member null or 0, as the stream reads a missing member.
struct SavedFsm {
    std::optional<std::string> Name;
    std::optional<std::string> ActiveStateName;
    std::int32_t ActiveStateIndex = 0;
    std::vector<std::shared_ptr<SavedFsmBool>> BoolVars;
    std::vector<std::shared_ptr<SavedFsmInt>> IntVars;
    std::vector<std::shared_ptr<SavedFsmString>> StringVars;
};

/// The state machines of one scene object, in its component order.
using SavedFsmList = std::vector<std::shared_ptr<SavedFsm>>;

/// A board node.
struct SavedNode {
    virtual ~SavedNode() = default;
    std::optional<std::string> Name;  ///< the node object's full hierarchy name
    bool Visible = false;
    bool Highlighted = false;
    float WorldX = 0.0f;
    float WorldY = 0.0f;
    float WorldZ = 0.0f;
    bool HasBeenRevealed = false;
};

/// A map tile: visibility and world pose (rotation as a quaternion x, y, z, w).
struct SavedTile {
    virtual ~SavedTile() = default;
    /// The tile object's full hierarchy name; kept in memory only (the dictionary key carries it).
    std::optional<std::string> Name;
    bool Visible = false;
    float WorldPosX = 0.0f;
    float WorldPosY = 0.0f;
    float WorldPosZ = 0.0f;
    float WorldRotX = 0.0f;
    float WorldRotY = 0.0f;
    float WorldRotZ = 0.0f;
    float WorldRotW = 0.0f;
};

void describe(engine::nrbf::ClassDef<SavedVariable>& c);
void describe(engine::nrbf::ClassDef<SavedFsmBool>& c);
void describe(engine::nrbf::ClassDef<SavedFsmInt>& c);
void describe(engine::nrbf::ClassDef<SavedFsmString>& c);
void describe(engine::nrbf::ClassDef<SavedFsm>& c);
void describe(engine::nrbf::ClassDef<SavedNode>& c);
void describe(engine::nrbf::ClassDef<SavedTile>& c);

}  // namespace Qor::Common
