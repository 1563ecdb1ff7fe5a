#pragma once
// NodeSerializer: saves a board node (visibility, highlight, position, revealed flag) and
// restores it after a load. The game derives its own node serializers and records from it.

#include <memory>

#include "engine/core/Ref.h"
#include "framework/Common/Serialization/SavedRecords.h"
#include "framework/Common/Serialization/SerializerBase.h"

namespace Qor::Common {

class Node;

class NodeSerializer : public SerializerBase {
public:
    /// The highlight colour of a node restored as highlighted.
    static constexpr float kHighlightColor[4] = {0.2f, 0.75f, 0.2f, 1.0f};

    /// The node's cached record, refreshed; null when there is nothing to save.
    virtual std::shared_ptr<SavedNode> Save();
    /// Puts the node back into the saved state; `saved` may be a game subclass of SavedNode.
    virtual void Load(const std::shared_ptr<SavedNode>& saved);

    void Start() override;

protected:
    void Awake() override;
    /// The node's name, visibility, highlight and world position into the cached record.
    void CopyNodeState();
    void Unregister() override;

    engine::Ref<Node> _node;
    std::shared_ptr<SavedNode> _serializedNode;
    bool _initialized = false;
};

}  // namespace Qor::Common
