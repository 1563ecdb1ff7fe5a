#pragma once
// The engine log: plain, warning, error and exception entries, to stderr and a log file.
// Thread-safe. Listeners receive every entry on the logging thread, never under the log's lock.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

const char* LogTypeName(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string stackTrace;  ///< empty unless the type's stack-trace setting asks for one
};

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;
    using ListenerId = std::uint64_t;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& e);
    static void Write(LogType type, std::string_view message);

    /// Listeners are called on the thread that logs; keep them quick and thread-safe.
    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);

    static void SetStackTraceLogType(LogType type, StackTraceLogType setting);
    static StackTraceLogType GetStackTraceLogType(LogType type);

    /// Appends every entry to this file (created when missing); an empty path stops file logging.
    static void SetLogFile(const std::filesystem::path& path);
    /// The file set by SetLogFile; empty when none.
    static std::filesystem::path LogFile();
    static void SetEchoToStderr(bool echo);
};

}  // namespace engine
