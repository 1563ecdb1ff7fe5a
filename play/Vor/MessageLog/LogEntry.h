#pragma once
// LogEntry: one parsed line of the message log file, which rebuilds the message's text in the
// current language from the key and the inserts' compact records.

#include <string>
#include <vector>

namespace Qor::Common {

class LogEntry {
public:
    LogEntry() = default;
    /// Makes the four insert arrays with `insertCount` slots when it is positive.
    explicit LogEntry(int insertCount);

    int Index = 0;
    std::string MessageKey;
    int MessageExtraData = 0;
    /// The argument count the line announced; outside 0 to 5 the entry is its bare key, as the
    /// message was when it was shown.
    int ArgCount = 0;
    std::vector<int> InsertTypes;
    std::vector<int> IntInsertData;
    std::vector<std::string> StringInsertData;
    std::vector<int> ExtraData;
    std::string LocalizedValue;

    /// The entry's text in the current language; a format error is logged and gives the key.
    std::string ResolveLocalization();
};

}  // namespace Qor::Common
