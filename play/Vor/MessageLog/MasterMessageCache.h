#pragma once
// Stands for the message log until it lands: its file path, the open flag that its callers set,
// and the stream operations the save system calls around a save and a load (no-ops for now).

#include <string>

namespace Qor::Common {

class MasterMessageCache {
public:
    /// Working directory + "/SavedGame/Log".
    static std::string kFilePath();

    static void FlushLogStream() {}
    static void CloseLogStream() {}
    static void Load(const std::string& /*filePath*/) {}
    static void OpenLogStream(const std::string& /*filePath*/, bool /*append*/) {}
    static void Reload(const std::string& /*filePath*/) {}

    /// Set and cleared by the callers that open and close the log.
    static bool IsLogStreamOpen() { return isLogStreamOpen; }
    static void SetLogStreamOpen(bool open) { isLogStreamOpen = open; }

private:
    inline static bool isLogStreamOpen = false;
};

}  // namespace Qor::Common
