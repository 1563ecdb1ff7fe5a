#pragma once
// The game's tile serializer: every game tile carries one. Besides the tile's pose and visibility
// it keeps whether the tile was revealed during the round of the save, so a load marks the
// visible tiles revealed again, this round or earlier.

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "framework/Common/Serialization/TileSerializer.h"

class Vor_TileSerializer : public Qor::Common::TileSerializer {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_TileSerializer>&) {}

    std::shared_ptr<Qor::Common::SavedTile> Save() override;
    void Load(const std::shared_ptr<Qor::Common::SavedTile>& saved) override;

    void Start() override;
};
