/*
 * Maps SavedRoom to its stream class; the quoted names are the save format, so changing one breaks
 * existing saves.
 */
#include "session/Vor/Tiles/SavedRoom.h"

namespace Qor::Vor {

void describe(engine::nrbf::ClassDef<SavedRoom>& c) {
    c.name("Qor.Vor.SavedRoom")
        .member("RoomName", &SavedRoom::RoomName)
        .member("Current", &SavedRoom::Current)
        .member("Id", &SavedRoom::Id);
}

}  // namespace Qor::Vor
