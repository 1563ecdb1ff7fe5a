#pragma once
// Stands for the message log until it lands: its file path, the open flag that its callers set,
// the stream operations the save system calls around a save and a load (no-ops for now), and the
// rounds kept in memory (the key's text as the message; nothing is written yet).

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Qor::Common {

/// One logged message: its text and the extra information (1 when logged in the Mythos phase).
struct LogMessage {
    std::string Message;
    int Data = 0;
};

class MasterMessageCache {
public:
    /// Working directory + "/SavedGame/Log".
    static std::string kFilePath();

    static void FlushLogStream() {}
    static void CloseLogStream() {}
    static void Load(const std::string& /*filePath*/) {}
    static void OpenLogStream(const std::string& /*filePath*/, bool /*append*/) {}
    static void Reload(const std::string& /*filePath*/) {}

    /// Appends the key's localized text to round `index`; an empty key adds nothing.
    static void AddMessage(const std::string& key, int index, int extraInfo);
    static int GetMessageCount(int index) {
        auto it = s_allMessages.find(index);
        return it == s_allMessages.end() ? 0 : static_cast<int>(it->second.size());
    }
    static std::optional<std::vector<LogMessage>> GetMessages(int index) {
        auto it = s_allMessages.find(index);
        if (it == s_allMessages.end()) return std::nullopt;
        return it->second;
    }
    static void Clear() { s_allMessages.clear(); }

    /// Set and cleared by the callers that open and close the log.
    static bool IsLogStreamOpen() { return isLogStreamOpen; }
    static void SetLogStreamOpen(bool open) { isLogStreamOpen = open; }

private:
    inline static bool isLogStreamOpen = false;
    inline static std::map<int, std::vector<LogMessage>> s_allMessages;
};

}  // namespace Qor::Common
