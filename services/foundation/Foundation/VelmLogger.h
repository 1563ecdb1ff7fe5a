#pragma once
// The services' logger. Each call names a module and a severity; a line is written into the engine
// log when the severity reaches the level (a global override, else the calling thread's own):
//   [2027-01-01T12:00:00.0000000Z][Info][OAuthGate] Request sent {"scope":"public"}
// The time is UTC; the extra information follows as JSON. Any thread may log.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace VelmoraNet::Foundation {

/// Extra information of a log line: a table from text keys to texts, numbers, booleans, lists and
/// tables, written in insertion order. Build it from chosen fields only: it is written as given.
using ExtraInfo = nlohmann::ordered_json;

class VelmLogger {
public:
    /// The order matters: a line is written when its severity is at least the level.
    enum class Severity { Trace = 0, Debug = 1, Info = 2, Notice = 3, Warning = 4, Error = 5, Fatal = 6 };
    /// Makes the message; called only when the line is written.
    using LazyString = std::function<std::string()>;

    static const char* SeverityName(Severity severity);
    /// The severity with exactly this name, or none.
    static std::optional<Severity> ParseSeverity(std::string_view name);

    /// The global level when set, else the calling thread's level.
    static Severity LogLevel();
    static std::optional<Severity> GlobalLogLevel();
    static void SetGlobalLogLevel(std::optional<Severity> level);
    /// The calling thread's level; each thread starts at Debug in a debug build, Warning otherwise.
    static Severity ThreadLogLevel();
    static void SetThreadLogLevel(Severity level);
    /// From the build (no NDEBUG); settable so tests can play a release build. Threads that have not
    /// logged yet take their first level from it.
    static bool IsDebugBuild();
    static void SetIsDebugBuild(bool debug);
    /// While set, Error and Fatal lines reach the engine log as warnings.
    static bool EnableTestMode();
    static void SetEnableTestMode(bool enabled);

    static bool CanLog(Severity severity);

    static void Log(Severity severity, std::string_view module, std::string_view message,
                    const ExtraInfo& extraInfo = ExtraInfo());
    static void Log(Severity severity, std::string_view module, const LazyString& message,
                    const ExtraInfo& extraInfo = ExtraInfo());

    static void Trace(std::string_view module, std::string_view message,
                      const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Trace, module, message, extra);
    }
    static void Trace(std::string_view module, const LazyString& message,
                      const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Trace, module, message, extra);
    }
    static void Debug(std::string_view module, std::string_view message,
                      const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Debug, module, message, extra);
    }
    static void Debug(std::string_view module, const LazyString& message,
                      const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Debug, module, message, extra);
    }
    static void Info(std::string_view module, std::string_view message,
                     const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Info, module, message, extra);
    }
    static void Info(std::string_view module, const LazyString& message,
                     const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Info, module, message, extra);
    }
    static void Notice(std::string_view module, std::string_view message,
                       const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Notice, module, message, extra);
    }
    static void Notice(std::string_view module, const LazyString& message,
                       const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Notice, module, message, extra);
    }
    static void Warning(std::string_view module, std::string_view message,
                        const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Warning, module, message, extra);
    }
    static void Warning(std::string_view module, const LazyString& message,
                        const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Warning, module, message, extra);
    }
    static void Error(std::string_view module, std::string_view message,
                      const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Error, module, message, extra);
    }
    static void Error(std::string_view module, const LazyString& message,
                      const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Error, module, message, extra);
    }
    static void Fatal(std::string_view module, std::string_view message,
                      const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Fatal, module, message, extra);
    }
    static void Fatal(std::string_view module, const LazyString& message,
                      const ExtraInfo& extra = ExtraInfo()) {
        Log(Severity::Fatal, module, message, extra);
    }

    /// Logs "Inner Exception" with the extra information "type", "message", "inner_type",
    /// "inner_message" (of a nested exception, else null) and "stack" (C++ exceptions carry none:
    /// null).
    static void LogException(const std::exception& exception, std::string_view module, Severity severity);

    /// The current UTC time in the round-trip form with seven fraction digits: 2027-01-01T12:00:00.0000000Z.
    static std::string UtcTimestamp();
};

}  // namespace VelmoraNet::Foundation
