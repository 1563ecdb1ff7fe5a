#include "play/GraphActions/Vor/PacketChecks.h"

namespace PacketChecks {

std::string Problem(const Vor_LocalizationPacket& packet, std::initializer_list<Forbidden> forbidden) {
    // Counted on a copy: the check never touches the authored packet.
    Vor_LocalizationPacket counted = packet;
    counted.CalculateArguments();
    std::string error;
    if (!counted.IsValid(error)) return error;
    for (const auto& insert : packet.Inserts)
        for (const auto& [filter, message] : forbidden)
            if (insert.Filter == filter) return message;
    return {};
}

}  // namespace PacketChecks
