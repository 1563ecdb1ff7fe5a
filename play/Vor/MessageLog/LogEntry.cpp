/*
 * Rebuilds a logged message by joining the entry's four parallel insert arrays into records and
 * passing them to Vor_LocalizationPacket::RebuildText.
 */
#include "play/Vor/MessageLog/LogEntry.h"

#include <algorithm>

#include "play/Vor/Localization/Vor_LocalizationPacket.h"

namespace Qor::Common {

LogEntry::LogEntry(int insertCount) {
    if (insertCount <= 0) return;
    const auto n = static_cast<std::size_t>(insertCount);
    InsertTypes.resize(n);
    IntInsertData.resize(n);
    StringInsertData.resize(n);
    ExtraData.resize(n);
}

std::string LogEntry::ResolveLocalization() {
    std::vector<PacketInsertRecord> records;
    // InsertTypes alone sets the length, capped at five, so the other three arrays must be at
    // least as long, as the constructor makes them.
    const std::size_t n = std::min(InsertTypes.size(), static_cast<std::size_t>(Vor_LocalizationPacket::kMaxInserts));
    records.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        records.push_back({InsertTypes[i], IntInsertData[i], StringInsertData[i], ExtraData[i]});
    LocalizedValue = Vor_LocalizationPacket::RebuildText(MessageKey, ArgCount, records, true);
    return LocalizedValue;
}

}  // namespace Qor::Common
