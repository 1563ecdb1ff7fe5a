// The neutral bodies of the per-object serializers and their unregistration.

#include "framework/Common/Serialization/FsmSerializer.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Common/Serialization/NodeSerializer.h"
#include "framework/Common/Serialization/TileSerializer.h"

namespace Qor::Common {

SavedFsmList FsmSerializer::Save() { return {}; }
void FsmSerializer::Load(const SavedFsmList&) {}
void FsmSerializer::StartFSMs() {}
void FsmSerializer::Unregister() { GameSerializer::UnregisterFsm(this); }

std::shared_ptr<SavedNode> NodeSerializer::Save() { return nullptr; }
void NodeSerializer::Load(const std::shared_ptr<SavedNode>&) {}
void NodeSerializer::Unregister() { GameSerializer::UnregisterNode(this); }

std::shared_ptr<SavedTile> TileSerializer::Save() { return nullptr; }
void TileSerializer::Load(const std::shared_ptr<SavedTile>&) {}
void TileSerializer::Unregister() { GameSerializer::UnregisterTile(this); }

}  // namespace Qor::Common
