#pragma once
// NodeSerializer: saves a board node (visibility, highlight, position, revealed flag) and
// restores it after a load. The game derives its own node serializers and records from it. The
// bodies that read the node come with the board nodes; until then a save gives no record.

#include <memory>

#include "framework/Common/Serialization/SavedRecords.h"
#include "framework/Common/Serialization/SerializerBase.h"

namespace Qor::Common {

class NodeSerializer : public SerializerBase {
public:
    /// The node's cached record, refreshed; null when there is nothing to save.
    virtual std::shared_ptr<SavedNode> Save();
    /// Puts the node back into the saved state; `saved` may be a game subclass of SavedNode.
    virtual void Load(const std::shared_ptr<SavedNode>& saved);

protected:
    void Unregister() override;
};

}  // namespace Qor::Common
