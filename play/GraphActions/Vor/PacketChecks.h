#pragma once
// The authoring check of an action's message packet: its own placeholder problems, then the
// insert kinds that the action cannot allow (a spawn action's message may not spawn more).

#include <initializer_list>
#include <string>
#include <utility>

#include "play/Vor/Localization/Vor_LocalizationPacket.h"

namespace PacketChecks {

using Forbidden = std::pair<LocalizationFilterType, const char*>;

/// "" when the packet is sound; else the first problem found.
std::string Problem(const Vor_LocalizationPacket& packet, std::initializer_list<Forbidden> forbidden = {});

}  // namespace PacketChecks
