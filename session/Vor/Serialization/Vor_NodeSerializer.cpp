/*
 * Keeps a typed save record for one board node and moves state between that record and the live
 * node. The node's class picks the record's class once, and from then on the record's class
 * decides whether monster or item code runs. Start fixes the object's full name, makes the record
 * if none exists yet and registers the serializer with the framework. Save fills the monster or
 * item fields before the base class finishes the record. Load runs the base class first, then
 * updates both the cached record and the live component.
 */
#include "session/Vor/Serialization/Vor_NodeSerializer.h"

#include <algorithm>

#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Tools/Manager.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/Items/Vor_NodeItem.h"
#include "play/Vor/Monsters/Vor_NodeMonster.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/VorDBManager.h"

using Qor::Common::GameSerializer;
using Qor::Common::SavedNode;
using Qor::Vor::Vor_SavedNodeItem;
using Qor::Vor::Vor_SavedNodeMonster;

// A null node is allowed: both casts then give null and the result is a plain record. Load depends
// on this when the object has no node component.
std::shared_ptr<SavedNode> Vor_NodeSerializer::RecordFor(const Vor_NodeBase* node) {
    if (const auto* monster = dynamic_cast<const Vor_NodeMonster*>(node)) {
        auto record = std::make_shared<Vor_SavedNodeMonster>();
        // Only these three values are taken at creation; the id, name and copy token are filled in
        // by SaveMonster.
        record->DamageCount = monster->DamageCount();
        record->MaxDamage = monster->Toughness;
        record->Cooldown = monster->Cooldown();
        return record;
    }
    if (dynamic_cast<const Vor_NodeItem*>(node)) return std::make_shared<Vor_SavedNodeItem>();
    return std::make_shared<SavedNode>();
}

void Vor_NodeSerializer::Initialize() {
    // The flag is set before the work, so a call that finds no node counts too and is not repeated
    // by a later one.
    if (_initialized) return;
    _initialized = true;
    FullObjectName();
    auto* node = GetComponent<Vor_NodeBase>();
    if (!node) return;
    _node = engine::Ref<Qor::Common::Node>(node);
    _serializedNode = RecordFor(node);
    CopyNodeState();
}

void Vor_NodeSerializer::Start() {
    // The name is fixed now, when the whole hierarchy stands.
    _fullNamePath = QorTools::GetFullName(gameObject());
    Initialize();
    // Set here and not only in Initialize, which may have run earlier and then returns at once,
    // leaving the record without the final name.
    if (_serializedNode) _serializedNode->Name = _fullNamePath;
    // The check keeps a node that is already registered from being registered a second time.
    if (!GameSerializer::IsRegistered(this)) GameSerializer::RegisterNode(this);
}

// --- save ---

std::shared_ptr<SavedNode> Vor_NodeSerializer::Save() {
    // Tests the record, not the node. A plain record matches neither cast and goes straight to the
    // base class.
    if (auto* monster = dynamic_cast<Vor_SavedNodeMonster*>(_serializedNode.get()))
        SaveMonster(*monster);
    else if (auto* item = dynamic_cast<Vor_SavedNodeItem*>(_serializedNode.get()))
        SaveItem(*item);
    return NodeSerializer::Save();
}

void Vor_NodeSerializer::SaveMonster(Vor_SavedNodeMonster& record) {
    auto* monster = dynamic_cast<Vor_NodeMonster*>(_node.get());
    if (!monster) {
        PrintSaveError("Unable to cast Node to Vor_NodeBase");
        return;
    }
    // Without a model the Id already in the record stays.
    if (const MonsterModel* model = monster->Model()) record.Id = model->Id();
    record.DamageCount = monster->DamageCount();
    record.MaxDamage = monster->Toughness;
    record.Cooldown = monster->Cooldown();
    record.WasGenerated = monster->WasGenerated();
    const auto name = monster->MonsterName();
    record.MonsterName = name ? name->Key : std::nullopt;
    record.CopyId = monster->CopyID();
    // Marks CopyId as a real value. LoadMonster passes the token to the monster only when this is
    // set, so a record without one leaves the monster's own token in place.
    record.HasCopyId = true;
}

void Vor_NodeSerializer::SaveItem(Vor_SavedNodeItem& record) {
    auto* item = dynamic_cast<Vor_NodeItem*>(_node.get());
    if (!item) {
        PrintSaveError("Unable to cast Node to Vor_NodeItem");
        return;
    }
    if (const ItemModel* model = item->Model()) record.Id = model->Id();
    record.WasGenerated = item->WasGenerated();
    // Collected means that the registry holds this very node: the match is by pointer, so another
    // item with the same model does not count.
    record.HasBeenCollected = Manager<Vor_NodeItem>::FindItem([item](Vor_NodeItem* i) { return i == item; }) != nullptr;
    const LocalizationPacket* name = item->ItemName();
    record.ItemName = name ? name->Key : std::nullopt;
    // One entry per option, every save: a record loaded from a save of another length is not
    // written past.
    const std::size_t count = item->Interactions() ? item->Interactions()->size() : 0;
    record.InteractionKeys.assign(count, std::nullopt);
    record.EventNames.assign(count, std::nullopt);
    for (std::size_t i = 0; i < count; ++i) {
        const Vor_NodeItem::InteractionOption& option = (*item->Interactions())[i];
        // An option without text keeps its empty slot in both lists, so positions still match the
        // options. With three options and no text on the second, the keys are first, empty, third.
        if (!option.Localization) continue;
        record.InteractionKeys[i] = option.Localization->Key;
        record.EventNames[i] = option.EventName;
    }
}

// --- load ---

void Vor_NodeSerializer::Load(const std::shared_ptr<SavedNode>& saved) {
    // A record of the node's kind, as Initialize makes it: an item's state is never loaded into a
    // monster's record.
    if (!_serializedNode) _serializedNode = RecordFor(GetComponent<Vor_NodeBase>());
    // The base class restores what all nodes share. The type of the saved record then picks the
    // branch, and each branch checks that the cached record is of the same type.
    NodeSerializer::Load(saved);
    if (!saved) return;
    if (const auto* monster = dynamic_cast<const Vor_SavedNodeMonster*>(saved.get()))
        LoadMonster(*monster);
    else if (const auto* item = dynamic_cast<const Vor_SavedNodeItem*>(saved.get()))
        LoadItem(*item);
}

void Vor_NodeSerializer::LoadMonster(const Vor_SavedNodeMonster& saved) {
    auto* cached = dynamic_cast<Vor_SavedNodeMonster*>(_serializedNode.get());
    if (!cached) {
        PrintLoadError("Unable to cast SavedNode to Vor_SavedNodeMonster");
        return;
    }
    // The cached record is updated before the component is looked for, so it holds the saved
    // values even if the object has no monster.
    cached->DamageCount = saved.DamageCount;
    cached->MaxDamage = saved.MaxDamage;
    cached->Cooldown = saved.Cooldown;
    cached->WasGenerated = saved.WasGenerated;
    cached->Id = saved.Id;
    cached->CopyId = saved.CopyId;
    cached->HasCopyId = saved.HasCopyId;
    auto* monster = GetComponent<Vor_NodeMonster>();
    if (!monster) {
        PrintLoadError("Unable to find Vor_NodeMonster on object: " + FullObjectName());
        return;
    }
    monster->SetDamageCount(saved.DamageCount);
    monster->Toughness = saved.MaxDamage;
    monster->SetCooldown(saved.Cooldown);
    if (saved.HasCopyId) monster->SetCopyID(saved.CopyId);
    // The first test keeps a monster with no toughness value alive, since 0 damage of 0 would pass
    // the second. With a toughness of 5, damage 5 or more is dead and 4 is not.
    if (saved.MaxDamage > 0 && saved.DamageCount >= saved.MaxDamage) {
        // Dead at the save: no death sequence again, and its copy back as Kill gave it then.
        monster->SetIsDead(true);
        if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) components->Release(monster->Model());
        // A dead monster must not stay among the registered ones, where it would still be found as
        // if it were on the board.
        Manager<Vor_NodeMonster>::RemoveItem(monster);
    }
}

void Vor_NodeSerializer::LoadItem(const Vor_SavedNodeItem& saved) {
    auto* cached = dynamic_cast<Vor_SavedNodeItem*>(_serializedNode.get());
    if (!cached) {
        PrintLoadError("Unable to cast SavedNode to Vor_SavedNodeItem");
        return;
    }
    const auto& keys = saved.InteractionKeys;
    const auto& events = saved.EventNames;
    if (keys.empty() && events.empty()) return;
    // Catches one list being empty while the other is not, such as 0 keys and 3 event names. Both
    // being empty has already returned as nothing to restore.
    if (keys.empty() != events.empty()) {
        PrintLoadError("Null collection mismatch. InteractionKeys " + std::to_string(keys.size()) + ", EventNames " +
                       std::to_string(events.size()));
        return;
    }
    // The loop below reads both lists with one index, so unequal lengths such as 3 keys and 2
    // names would run past the shorter one.
    if (keys.size() != events.size()) {
        PrintLoadError("InteractionKeys/EventNames counts do not match. InteractionKeys " + std::to_string(keys.size()) +
                       ", EventNames " + std::to_string(events.size()));
        return;
    }
    // The last check before the first write: a record refused up to here changes neither the
    // cached item fields nor the item's options.
    auto* item = GetComponent<Vor_NodeItem>();
    if (!item) {
        PrintLoadError("Unable find Vor_NodeItem on object: " + FullObjectName());
        return;
    }
    cached->WasGenerated = saved.WasGenerated;
    cached->HasBeenCollected = saved.HasBeenCollected;
    cached->Id = saved.Id;
    cached->InteractionKeys = keys;
    cached->EventNames = events;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Clamped to the item's options: a longer saved list cannot reach past them.
        item->SetInteractionOption(static_cast<int>(std::min<std::size_t>(i, Vor_NodeItem::kInteractionCount - 1)),
                                   keys[i] ? std::make_shared<LocalizationPacket>(*keys[i]) : nullptr,
                                   events[i].value_or(std::string()));
    }
}
