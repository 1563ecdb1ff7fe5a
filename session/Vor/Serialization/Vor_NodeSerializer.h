#pragma once
// The game's node serializer: every board node carries one, so the node's state is saved and
// restored. The game's own node record comes with the save layer.

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Serialization/NodeSerializer.h"

class Vor_NodeSerializer : public Qor::Common::NodeSerializer {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_NodeSerializer>&) {}
};
