#pragma once
// MasterMessageCache: the log of the running game. In memory, the ready texts of every
// acknowledged message by round; on disk, one compact line per message that keeps the text key and
// the inserts' records, so the file is rebuilt in the current language when it is read back. Lines
// wait in memory until a flush writes them to the open stream; they are never dropped unwritten
// (a close writes them first, and while no stream is open they stay pending across a load).
//
// Line forms: "[round|extra|key|count" + count insert groups "|filter|int|string|extra" + "]\n".
// The file is outside input (it comes back from the cloud copy): a malformed line is skipped with
// a warning and the rest loads.
//
// Main thread only. Static state.

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Result.h"
#include "play/Vor/MessageLog/LogEntry.h"

class Vor_LocalizationPacket;

namespace Qor::Common {

struct LogMessage {
    std::string Message;
    /// 1 when logged in the Mythos phase, else 0.
    int Data = 0;
};

class MasterMessageCache {
public:
    using Rounds = std::unordered_map<int, std::vector<LogMessage>>;

    static constexpr int kDayMessageStartingCapacity = 128;

    /// Working directory + "/SavedGame/Log".
    static std::string kFilePath();
    static std::string GetLogFilePath() { return kFilePath(); }

    static void AddMessage(const Vor_LocalizationPacket* messagePacket, int index, int extraInfo);
    /// An empty key adds nothing.
    static void AddMessage(const std::string& key, int index, int extraInfo);
    /// The compact lines; none for a missing packet or an empty key.
    static std::optional<std::string> CompressMessage(const Vor_LocalizationPacket* messagePacket, int index,
                                                      int extraInfo);
    static std::optional<std::string> CompressKey(const std::string& messageKey, int index, int extraInfo);

    /// Refused with an error while a stream is open. Without `append` the file starts empty and the
    /// lines pending from an earlier log are dropped.
    static void OpenLogStream(const std::string& filePath, bool append);
    /// Writes the pending lines to the open stream; without one they stay pending.
    static void FlushLogStream();
    static bool WriteToStream(std::ofstream& stream, std::string_view text);
    /// Writes an open stream's pending lines, empties the rounds in memory and closes the stream.
    static void CloseLogStream();

    static int GetMessageCount(int index);
    static const std::vector<LogMessage>* GetMessages(int index);
    /// Every round and pending line forgotten.
    static void Clear();
    /// Replaces the rounds by the file's (nothing when it is missing); lines still pending are
    /// added after them and stay pending.
    static void Load(const std::string& filePath);
    static std::optional<Rounds> ReadAllFromDisk(const std::string& filePath);
    /// Flush, close, load and reopen for appending: every message rebuilt in the current language.
    static void Reload(const std::string& filePath);
    /// One line parsed; the error says why it is malformed.
    static engine::Result<LogEntry> DecompressMessage(std::string_view line);

    static std::string GetToken(std::string_view message, std::size_t startIndex, char delimiter);
    static std::string GetToken(std::string_view message, std::size_t startIndex, char delimiter1, char delimiter2);

    /// Set and cleared by the callers that open and close the log.
    static bool IsLogStreamOpen() { return isLogStreamOpen; }
    static void SetLogStreamOpen(bool open) { isLogStreamOpen = open; }
    /// Lines not yet written (tests and diagnostics).
    static const std::vector<std::string>& PendingLines() { return s_pendingMessages; }

private:
    static void Append(int index, LogMessage message);
    static void AppendLine(Rounds& rounds, const std::string& line, std::string_view source, std::size_t lineNumber);

    inline static Rounds s_allMessages;
    inline static std::vector<std::string> s_pendingMessages;
    inline static std::string s_sb;
    inline static std::optional<std::ofstream> s_fs;
    inline static std::string s_openPath;
    inline static bool isLogStreamOpen = false;
};

}  // namespace Qor::Common
