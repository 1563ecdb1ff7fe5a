#pragma once
// RoomModel: a room of a scenario's map (ids above 0, keys in upper case: the room manager looks
// for an upper-cased name inside the key); TileModel: a kind of map tile.

#include <string>

#include "session/Models/ContentEnums.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/ModelBase.h"

class RoomModel : public ModelBase {
public:
    static void Describe(engine::assets::TypeBuilder<RoomModel>& t) {
        ModelBase::Describe(t);
        t.Field("Name", &RoomModel::Name);
    }
    LocalizationPacket Name;
};

class TileModel : public ContentRecord {
public:
    static void Describe(engine::assets::TypeBuilder<TileModel>& t) {
        ContentRecord::Describe(t);
        t.Field("Name", &TileModel::Name).Field("Shape", &TileModel::Shape);
    }
    LocalizationPacket Name;
    MapTileShape Shape = MapTileShape::Square;
    /// An authoring path; nothing loads it at run time.
    std::string ImagePath() const { return "Assets/Textures/Tiles/" + name() + ".png"; }
};
