#pragma once
// SavedRoom: a flared room in the binary save (stream class "Qor.Vor.SavedRoom"). Saves refer to
// the room by Id; older saves gave its name key instead, read when Id is 0 or less.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/nrbf/Formatter.h"

namespace Qor::Vor {

struct SavedRoom {
    std::optional<std::string> RoomName;  ///< written by older versions only
    bool Current = false;                 ///< flared as current during the round of the save
    std::int32_t Id = 0;
};

void describe(engine::nrbf::ClassDef<SavedRoom>& c);

}  // namespace Qor::Vor
