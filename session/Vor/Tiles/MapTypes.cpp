/*
 * Binds each component class of the board to the string by which content names it. The string is
 * independent of the C++ type: a class can be renamed freely, but a changed string no longer
 * matches scenes that use the old one.
 */
#include "session/Vor/Tiles/MapTypes.h"

#include "engine/assets/Registry.h"
#include "session/Vor/Tiles/SpawnItemReference.h"
#include "session/Vor/Tiles/Vor_Map.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "session/Vor/Tiles/Vor_SpawnPointManager.h"

void RegisterMapTypes() {
    using engine::assets::Register;
    Register<Vor_MapTile>("Vor_MapTile");
    Register<Vor_MapTileManager>("Vor_MapTileManager");
    Register<Vor_Map>("Vor_Map");
    Register<Vor_RoomManager>("Vor_RoomManager");
    Register<Vor_SpawnPoint>("Vor_SpawnPoint");
    Register<Vor_SpawnPointManager>("Vor_SpawnPointManager");
    Register<SpawnItemReference>("SpawnItemReference");
}
