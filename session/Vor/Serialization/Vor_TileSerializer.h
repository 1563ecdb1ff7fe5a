#pragma once
// Stands for the game's tile serializer until the save layer gives it its record: a game tile
// carries one, so the tile's state is saved and restored.

#include "framework/Common/Serialization/TileSerializer.h"

class Vor_TileSerializer : public Qor::Common::TileSerializer {};
