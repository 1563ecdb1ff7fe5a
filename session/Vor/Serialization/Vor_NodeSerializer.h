#pragma once
// The game's node serializer: every board node carries one. Besides what every node saves, a
// monster keeps its model, damage, toughness, cooldown, copy token and display name, and an item
// its model, interaction options and whether it is registered (collected). Spawned monsters and
// items are spawned again by the game's serializer before their records are loaded.

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Serialization/NodeSerializer.h"
#include "session/Vor/Serialization/Vor_SaveRecords.h"

class Vor_NodeBase;
class Vor_NodeMonster;
class Vor_NodeItem;

class Vor_NodeSerializer : public Qor::Common::NodeSerializer {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_NodeSerializer>&) {}

    /// Once: the cached record of the node's kind. Runs when the node initialises (and at start
    /// when still needed).
    void Initialize();
    std::shared_ptr<Qor::Common::SavedNode> Save() override;
    void Load(const std::shared_ptr<Qor::Common::SavedNode>& saved) override;

    void Start() override;

private:
    /// A new record of the node's kind: monster, item or plain.
    static std::shared_ptr<Qor::Common::SavedNode> RecordFor(const Vor_NodeBase* node);
    void SaveMonster(Qor::Vor::Vor_SavedNodeMonster& record);
    void SaveItem(Qor::Vor::Vor_SavedNodeItem& record);
    void LoadMonster(const Qor::Vor::Vor_SavedNodeMonster& saved);
    void LoadItem(const Qor::Vor::Vor_SavedNodeItem& saved);
};
