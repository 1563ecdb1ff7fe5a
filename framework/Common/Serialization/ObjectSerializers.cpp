// The per-object serializers: state machines, board nodes and map tiles.

#include "engine/core/GameObject.h"
#include "engine/fsm/Machine.h"
#include "framework/Common/Nodes/HighlightPool.h"
#include "framework/Common/Nodes/Node.h"
#include "framework/Common/Serialization/FsmSerializer.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Common/Serialization/NodeSerializer.h"
#include "framework/Common/Serialization/TileSerializer.h"
#include "framework/Common/Tiles/MapTile.h"

namespace Qor::Common {

namespace {

// Treats null and empty alike, so a caller that must tell them apart tests the optional itself, as
// Refresh does.
std::string OrEmpty(const std::optional<std::string>& s) { return s.value_or(std::string()); }

// An unset variable gives T{}, which is false for a bool and 0 for an int.
template <class T>
T VariableValue(const engine::fsm::Variable& v) {
    return v.IsSet() ? v.Get<T>() : T{};
}
// Strings keep the difference between unset (null) and set to empty. The value is read as
// std::string and then wrapped, where the general template would ask Get for an optional.
template <>
std::optional<std::string> VariableValue(const engine::fsm::Variable& v) {
    if (!v.IsSet()) return std::nullopt;
    return v.Get<std::string>();
}

/// Saves one kind of variable into `records` (made with the machine's count when missing).
template <class Record, class Value>
void SaveKind(engine::fsm::Machine& machine, engine::fsm::VariableType type, std::vector<std::shared_ptr<Record>>& records) {
    const std::vector<engine::fsm::Variable*> vars = machine.Variables(type);
    if (vars.empty()) return;
    // The list grows but never shrinks here: with 2 records and 3 variables, slot 2 is added as
    // null and filled in the loop below.
    if (records.size() < vars.size()) records.resize(vars.size());
    for (std::size_t j = 0; j < vars.size(); ++j) {
        auto value = VariableValue<Value>(*vars[j]);
        // An empty slot takes both name and value from the variable at the same position, which
        // fixes the record's name for later saves.
        if (!records[j]) {
            records[j] = std::make_shared<Record>();
            records[j]->Name = vars[j]->name();
            records[j]->Value = value;
            continue;
        }
        // Once slot j is filled, the value goes to the records by name and not by position, so
        // cached records may stand in another order than the machine's variables.
        for (auto& r : records)
            if (r && r->Name == vars[j]->name()) r->Value = value;
    }
}

}  // namespace

// --- FsmSerializer ---

void FsmSerializer::Awake() {
    // The order of GetComponents becomes the index that the cache, the saved list and StartFSMs
    // share, so the list is rebuilt as a whole.
    _allFsms.clear();
    for (engine::fsm::MachineComponent* m : GetComponents<engine::fsm::MachineComponent>()) _allFsms.emplace_back(m);
}

void FsmSerializer::Start() {
    FullObjectName();
    if (!GameSerializer::IsRegistered(this)) GameSerializer::RegisterFsm(this);
}

void FsmSerializer::Unregister() { GameSerializer::UnregisterFsm(this); }

// Null stands both for an index past the end and for an entry whose reference is empty; callers
// test the result instead of the range.
engine::fsm::Machine* FsmSerializer::MachineAt(std::size_t index) const {
    if (index >= _allFsms.size() || !_allFsms[index]) return nullptr;
    return &_allFsms[index]->machine();
}

int FsmSerializer::IndexOfFSM(const engine::fsm::Machine* machine) const {
    // Without this test a null argument would match the first empty entry, because MachineAt
    // returns null for that too.
    if (!machine) return -1;
    for (std::size_t i = 0; i < _allFsms.size(); ++i)
        if (MachineAt(i) == machine) return static_cast<int>(i);
    return -1;
}

// Brings one cached record up to date in place. Name and variables are written at each call, the
// active state just when its name differs from the recorded one.
void FsmSerializer::Refresh(engine::fsm::Machine& machine, SavedFsm& record) {
    record.Name = machine.name();
    const std::string& active = machine.activeStateName();
    // The second test covers a new record: its null state name reads as empty, so a machine whose
    // active state name is empty would otherwise look unchanged and the record would stay null.
    // The index is stored together with the name, so while the name stays the same the recorded
    // index stays too.
    if (OrEmpty(record.ActiveStateName) != active || !record.ActiveStateName) {
        record.ActiveStateName = active;
        record.ActiveStateIndex = machine.activeStateIndex();
    }
    SaveKind<SavedFsmBool, bool>(machine, engine::fsm::VariableType::Bool, record.BoolVars);
    SaveKind<SavedFsmInt, int>(machine, engine::fsm::VariableType::Int, record.IntVars);
    SaveKind<SavedFsmString, std::optional<std::string>>(machine, engine::fsm::VariableType::String, record.StringVars);
}

SavedFsmList FsmSerializer::Save() {
    if (_allFsms.empty()) {
        PrintSaveError("No FSMs detected");
        return {};
    }
    // The cache is sized once, on the first save, with slot i belonging to _allFsms[i]. Its
    // records are then reused by later saves and by Load.
    if (!_cachedFsms) _cachedFsms.emplace(_allFsms.size());
    for (std::size_t i = 0; i < _allFsms.size(); ++i) {
        engine::fsm::Machine* machine = MachineAt(i);
        // A machine that is gone keeps whatever its slot held before, which is null if it was
        // never saved.
        if (!machine) continue;
        auto& slot = (*_cachedFsms)[i];
        if (!slot) slot = std::make_shared<SavedFsm>();
        Refresh(*machine, *slot);
    }
    // The returned list is a copy, but its pointers share the cached records, so a later Save or
    // Load shows through in a list handed out earlier.
    return *_cachedFsms;
}

// Finds the machine for a saved record and sets `index` to its slot in _allFsms. A record without
// a name is matched by position alone. For machines A, B and a record "B" at position 0, the
// position check fails and the name search gives index 1. When no name matches, `index` is left as
// it was.
engine::fsm::Machine* FsmSerializer::FindMachine(const SavedFsm& saved, std::size_t position, std::size_t& index) const {
    const std::string name = OrEmpty(saved.Name);
    if (name.empty()) {
        index = position;
        return MachineAt(position);
    }
    // By position first, checked by name: two machines of one name keep their own records.
    if (engine::fsm::Machine* m = MachineAt(position); m && m->name() == name) {
        index = position;
        return m;
    }
    for (std::size_t i = 0; i < _allFsms.size(); ++i)
        if (engine::fsm::Machine* m = MachineAt(i); m && m->name() == name) {
            index = i;
            return m;
        }
    return nullptr;
}

// Restores each record into its machine and mirrors it in the cache, which StartFSMs reads
// afterwards. A record that cannot be matched is reported and skipped; the others are still
// restored.
void FsmSerializer::Load(const SavedFsmList& saved) {
    // Saving first creates the cached records that the loop writes into. With no machines Save
    // leaves the cache unset, and the next line ends the load.
    if (!_cachedFsms) Save();
    if (!_cachedFsms) return;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (!saved[i]) continue;
        const SavedFsm& record = *saved[i];
        const std::string name = OrEmpty(record.Name);
        std::size_t index = 0;
        engine::fsm::Machine* machine = FindMachine(record, i, index);
        if (!machine) {
            PrintLoadError("Unable to find FSM: " + name);
            continue;
        }
        std::shared_ptr<SavedFsm> cached = index < _cachedFsms->size() ? (*_cachedFsms)[index] : nullptr;
        if (!cached) {
            PrintLoadError("Unable to find cached FSM: " + name);
            continue;
        }
        cached->Name = record.Name;
        cached->ActiveStateName = record.ActiveStateName;
        cached->ActiveStateIndex = record.ActiveStateIndex;
        const std::string state = OrEmpty(record.ActiveStateName);
        // A missing state is reported, yet the variables below are still restored.
        if (machine->RestoreActiveState(state, record.ActiveStateIndex) == engine::fsm::RestoreResult::StateNotFound)
            PrintLoadError("Unable to find state: " + state);
        RestoreVariables(*machine, record, *cached);
    }
}

namespace {

// Restores one kind of variable by name, into the machine through `set` and into the cached
// records. Differing counts give a warning and do not stop the work: with 3 variables and 2 saved
// records, the 2 are applied and the third variable keeps its value.
template <class Record, class Value, class Set>
void RestoreKind(engine::fsm::Machine& machine, engine::fsm::VariableType type, const std::vector<std::shared_ptr<Record>>& saved,
                 std::vector<std::shared_ptr<Record>>& cached, const std::string& countMessage, const std::string& missing,
                 const SerializerBase& owner, Set set) {
    const std::vector<engine::fsm::Variable*> vars = machine.Variables(type);
    if (vars.size() != saved.size())
        owner.PrintLoadWarning(countMessage + std::to_string(vars.size()) + ", " +
                               (type == engine::fsm::VariableType::Bool ? "Save: " : "Saved: ") + std::to_string(saved.size()));
    if (vars.empty() || saved.empty()) return;
    for (const auto& record : saved) {
        if (!record) continue;
        engine::fsm::Variable* var = machine.FindVariable(type, OrEmpty(record->Name));
        if (!var) {
            owner.PrintLoadWarning(missing + OrEmpty(record->Name));
            continue;
        }
        set(*var, record->Value);
        // The cache follows the machine, so it holds the loaded values before the next Save. The
        // names are compared as optionals here, so a null name does not equal an empty one.
        for (auto& c : cached)
            if (c && c->Name == record->Name) c->Value = record->Value;
    }
}

}  // namespace

void FsmSerializer::RestoreVariables(engine::fsm::Machine& machine, const SavedFsm& saved, SavedFsm& cached) {
    using engine::fsm::VariableType;
    RestoreKind<SavedFsmBool, bool>(machine, VariableType::Bool, saved.BoolVars, cached.BoolVars,
                                    "Bool Variable counts do not match. Current: ", "Unable to find bool variable: ", *this,
                                    [](engine::fsm::Variable& v, bool value) { v.Set(value); });
    RestoreKind<SavedFsmInt, int>(machine, VariableType::Int, saved.IntVars, cached.IntVars,
                                  "Int Variable counts do not match. Current: ", "Unable to find int variable: ", *this,
                                  [](engine::fsm::Variable& v, std::int32_t value) { v.Set(static_cast<int>(value)); });
    // A saved null string is set as an empty string in the machine, while the cached record keeps
    // the null.
    RestoreKind<SavedFsmString, std::optional<std::string>>(
        machine, VariableType::String, saved.StringVars, cached.StringVars, "String Variable counts do not match. Current: ",
        "Unable to find string variable: ", *this,
        [](engine::fsm::Variable& v, const std::optional<std::string>& value) { v.Set(value.value_or(std::string())); });
}

// Starts the machines after their records exist, so Save or Load has to run first; without a cache
// nothing happens. A machine with a negative recorded state index is not started, while index 0
// counts as a valid state.
void FsmSerializer::StartFSMs() {
    if (!_cachedFsms) return;
    for (std::size_t i = 0; i < _allFsms.size() && i < _cachedFsms->size(); ++i) {
        engine::fsm::Machine* machine = MachineAt(i);
        const auto& record = (*_cachedFsms)[i];
        if (machine && record && record->ActiveStateIndex >= 0) machine->Start();
    }
}

// --- NodeSerializer ---

void NodeSerializer::Awake() {
    // At creation already, so a node made during a load is found by the load's next step.
    if (!GameSerializer::IsRegistered(this)) GameSerializer::RegisterNode(this);
}

// The path must be built before CopyNodeState, which writes it into the record. Without a Node
// component no record is made, and Save then reports an error and returns null.
void NodeSerializer::Start() {
    FullObjectName();
    _node = GetComponent<Node>();
    if (!_node) return;
    _serializedNode = std::make_shared<SavedNode>();
    CopyNodeState();
    GameSerializer::RegisterNode(this);
}

// Needs both _node and _serializedNode to be set; the callers check this. HasBeenRevealed is not
// copied here but added by Save.
void NodeSerializer::CopyNodeState() {
    _serializedNode->Name = _fullNamePath;
    _serializedNode->Visible = _node->IsVisible();
    _serializedNode->Highlighted = static_cast<bool>(_node->Highlight);
    const glm::vec3 p = _node->transform()->position();
    _serializedNode->WorldX = p.x;
    _serializedNode->WorldY = p.y;
    _serializedNode->WorldZ = p.z;
}

void NodeSerializer::Unregister() { GameSerializer::UnregisterNode(this); }

std::shared_ptr<SavedNode> NodeSerializer::Save() {
    if (!_node) {
        PrintSaveError("Unable to save null node");
        return nullptr;
    }
    if (!_serializedNode) {
        PrintSaveError("No node save data");
        return nullptr;
    }
    CopyNodeState();
    _serializedNode->HasBeenRevealed = _node->HasBeenRevealed();
    // This is the cached record itself, not a copy, so the next Save changes the one the caller
    // holds.
    return _serializedNode;
}

void NodeSerializer::Load(const std::shared_ptr<SavedNode>& saved) {
    if (!saved) {
        PrintLoadError("Trying to load null SavedNode");
        return;
    }
    // Load can come before Start, so the node is looked up here when it is not yet known, and the
    // record is created below for the same reason.
    if (!_node) _node = GetComponent<Node>();
    if (!_node) {
        PrintLoadError("Cannot load data into a null node");
        return;
    }
    if (!_serializedNode) _serializedNode = std::make_shared<SavedNode>();
    // The values are copied one by one, so the cached record stays separate from the caller's.
    // Just the SavedNode members are taken over; those of a subclass are not handled here.
    _serializedNode->Name = saved->Name;
    _serializedNode->Highlighted = saved->Highlighted;
    _serializedNode->Visible = saved->Visible;
    _serializedNode->WorldX = saved->WorldX;
    _serializedNode->WorldY = saved->WorldY;
    _serializedNode->WorldZ = saved->WorldZ;
    _serializedNode->HasBeenRevealed = saved->HasBeenRevealed;

    Node* node = _node.get();
    node->SetHasBeenRevealed(saved->HasBeenRevealed);
    if (saved->Visible)
        node->Reveal(true, false);
    else
        node->Hide(false);
    node->MoveTo({saved->WorldX, saved->WorldY, saved->WorldZ}, false);
    if (saved->Highlighted) {
        engine::Ref<Node> target(node);
        // The highlight arrives through a callback, which tests both the node reference and the
        // highlight before using them.
        HighlightPool::HighlightNode(node, 0.0f, false, [target](GameViewHighlight* highlight) {
            if (!target || !highlight) return;
            target->Highlight = highlight;
            highlight->InitializeHighlight(target->NodeSprite(), engine::Color(kHighlightColor[0], kHighlightColor[1],
                                                                               kHighlightColor[2], kHighlightColor[3]));
            // The highlight shares the node's layer at one order lower: a node at order 5 gets its
            // highlight at 4.
            highlight->SetSortingLayer(target->SortingLayerName(), target->SortingOrder() - 1);
        });
    }
}

// --- TileSerializer ---

void TileSerializer::Start() {
    FullObjectName();
    _tile = GetComponent<MapTile>();
    _serializedTile = std::make_shared<SavedTile>();
    _serializedTile->Name = _fullNamePath;
    // A missing tile counts as not visible, and the serializer is registered even so. The pose in
    // the record stays at zero until Save or Load fills it.
    _serializedTile->Visible = _tile && _tile->IsVisible();
    GameSerializer::RegisterTile(this);
}

void TileSerializer::Unregister() { GameSerializer::UnregisterTile(this); }

std::shared_ptr<SavedTile> TileSerializer::Save() {
    if (!_tile) {
        PrintSaveError("Unable to save null tile");
        return nullptr;
    }
    if (!_serializedTile) {
        PrintSaveError("No tile save data");
        return nullptr;
    }
    // Load overwrites the cached name with the saved one, and the name is not part of the stream,
    // so it is set again from the path here.
    _serializedTile->Name = _fullNamePath;
    _serializedTile->Visible = _tile->IsVisible();
    const glm::vec3 p = _tile->transform()->position();
    const glm::quat q = _tile->transform()->rotation();
    _serializedTile->WorldPosX = p.x;
    _serializedTile->WorldPosY = p.y;
    _serializedTile->WorldPosZ = p.z;
    _serializedTile->WorldRotX = q.x;
    _serializedTile->WorldRotY = q.y;
    _serializedTile->WorldRotZ = q.z;
    _serializedTile->WorldRotW = q.w;
    return _serializedTile;
}

void TileSerializer::Load(const std::shared_ptr<SavedTile>& saved) {
    if (!saved) {
        PrintLoadError("Trying to load null SavedTile");
        return;
    }
    if (!_tile) _tile = GetComponent<MapTile>();
    if (!_tile) {
        PrintLoadError("Cannot load data into a null tile");
        return;
    }
    if (!_serializedTile) _serializedTile = std::make_shared<SavedTile>();
    _serializedTile->Name = saved->Name;
    _serializedTile->Visible = saved->Visible;
    // glm::quat takes w first, while the record lists x, y, z, w. No rotation, stored as 0, 0, 0,
    // 1, must therefore be passed as (1, 0, 0, 0).
    _tile->transform()->SetPositionAndRotation({saved->WorldPosX, saved->WorldPosY, saved->WorldPosZ},
                                               glm::quat(saved->WorldRotW, saved->WorldRotX, saved->WorldRotY, saved->WorldRotZ));
    if (saved->Visible)
        _tile->Reveal(false, false);
    else
        _tile->Hide(false);
}

}  // namespace Qor::Common
