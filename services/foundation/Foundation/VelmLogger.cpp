/*
 * Builds log lines and hands them to the engine log when their severity is high enough. Both Log
 * overloads take the same path: announce the logger once, compare the severity with the level in
 * force, then format and write. The level in force is the global override when one is set,
 * otherwise a thread-local value filled in on first use from the debug-build flag. The shared
 * settings are independent atomics accessed with relaxed order, so a change to one says nothing
 * about when another becomes visible. LogException packs an exception into extra information and
 * goes through Log like any other line.
 */
#include "services/foundation/Foundation/VelmLogger.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace VelmoraNet::Foundation {
namespace {

constexpr const char* kModuleName = "VelmLogger";
// Lies outside the Severity values 0 to 6, so one atomic int can hold either a level or "no
// override".
constexpr int kNoGlobalLevel = -1;

#ifdef NDEBUG
constexpr bool kBuiltForDebug = false;
#else
constexpr bool kBuiltForDebug = true;
#endif

// Plain values read without a lock by every logging thread: atomics, so the reads are defined.
std::atomic<int> g_globalLevel{kNoGlobalLevel};
std::atomic<bool> g_isDebugBuild{kBuiltForDebug};
std::atomic<bool> g_testMode{false};
std::atomic<bool> g_announced{false};
// Empty until the thread first asks for its level or sets one; no other thread can reach it, so it
// needs no lock.
thread_local std::optional<VelmLogger::Severity> t_threadLevel;

void WriteLine(VelmLogger::Severity severity, std::string_view module, std::string_view message,
               const ExtraInfo& extra) {
    std::string line;
    // The fixed parts take at most 42 characters: 28 for the time, 7 for "Warning" and 7 for
    // brackets and the space. Only the JSON can make the string grow.
    line.reserve(48 + module.size() + message.size());
    line += '[';
    line += VelmLogger::UtcTimestamp();
    line += "][";
    line += VelmLogger::SeverityName(severity);
    line += "][";
    line += module;
    line += "] ";
    line += message;
    // An empty table or list is left out just like null, so the line then ends with the message.
    if (!extra.is_null() && !extra.empty()) {
        line += ' ';
        // Invalid UTF-8 in a value is replaced: a log call never throws.
        line += extra.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    engine::LogType type = engine::LogType::Log;
    // The engine log gets three types for seven severities: Trace, Debug and Info stay Log, and
    // Notice already counts as a warning.
    if (severity == VelmLogger::Severity::Notice || severity == VelmLogger::Severity::Warning) {
        type = engine::LogType::Warning;
    } else if (severity >= VelmLogger::Severity::Error) {
        type = g_testMode.load(std::memory_order_relaxed) ? engine::LogType::Warning : engine::LogType::Error;
    }
    engine::Log::Write(type, line);
}

// The logger announces itself once, with the first line anyone logs.
void AnnounceOnce() {
    // The exchange returns the old value, so exactly one thread gets past this line. The flag is
    // set before the level check: if Info is filtered out at that moment, the announcement is not
    // made up for later.
    if (g_announced.exchange(true, std::memory_order_acq_rel)) return;
    const VelmLogger::Severity level = VelmLogger::ThreadLogLevel();
    if (VelmLogger::CanLog(VelmLogger::Severity::Info)) {
        WriteLine(VelmLogger::Severity::Info, kModuleName, "VelmLogger initialized",
                  ExtraInfo{{"IsDebugBuild", VelmLogger::IsDebugBuild()},
                            {"LogLevel", VelmLogger::SeverityName(level)}});
    }
}

}  // namespace

const char* VelmLogger::SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Trace:
            return "Trace";
        case Severity::Debug:
            return "Debug";
        case Severity::Info:
            return "Info";
        case Severity::Notice:
            return "Notice";
        case Severity::Warning:
            return "Warning";
        case Severity::Error:
            return "Error";
        case Severity::Fatal:
            return "Fatal";
    }
    // Reached only by a value cast from outside the enumeration.
    return "Trace";
}

std::optional<VelmLogger::Severity> VelmLogger::ParseSeverity(std::string_view name) {
    // Relies on the severities being contiguous from Trace to Fatal; one added after Fatal would
    // not be found. The comparison is case-sensitive, so "warning" gives none.
    for (int i = 0; i <= static_cast<int>(Severity::Fatal); ++i) {
        const auto s = static_cast<Severity>(i);
        if (name == SeverityName(s)) return s;
    }
    return std::nullopt;
}

VelmLogger::Severity VelmLogger::LogLevel() {
    // Loaded once, so the test and the cast see the same value even if another thread changes the
    // override in between.
    const int global = g_globalLevel.load(std::memory_order_relaxed);
    return global == kNoGlobalLevel ? ThreadLogLevel() : static_cast<Severity>(global);
}

std::optional<VelmLogger::Severity> VelmLogger::GlobalLogLevel() {
    const int global = g_globalLevel.load(std::memory_order_relaxed);
    if (global == kNoGlobalLevel) return std::nullopt;
    return static_cast<Severity>(global);
}

void VelmLogger::SetGlobalLogLevel(std::optional<Severity> level) {
    g_globalLevel.store(level ? static_cast<int>(*level) : kNoGlobalLevel, std::memory_order_relaxed);
}

VelmLogger::Severity VelmLogger::ThreadLogLevel() {
    // The default is stored, not recomputed: a later SetIsDebugBuild no longer changes this
    // thread's level.
    if (!t_threadLevel) t_threadLevel = IsDebugBuild() ? Severity::Debug : Severity::Warning;
    return *t_threadLevel;
}

void VelmLogger::SetThreadLogLevel(Severity level) {
    t_threadLevel = level;
}

bool VelmLogger::IsDebugBuild() {
    return g_isDebugBuild.load(std::memory_order_relaxed);
}
void VelmLogger::SetIsDebugBuild(bool debug) {
    g_isDebugBuild.store(debug, std::memory_order_relaxed);
}
bool VelmLogger::EnableTestMode() {
    return g_testMode.load(std::memory_order_relaxed);
}
void VelmLogger::SetEnableTestMode(bool enabled) {
    g_testMode.store(enabled, std::memory_order_relaxed);
}

bool VelmLogger::CanLog(Severity severity) {
    // With the level at Warning (4), Notice (3) is dropped and Error (5) passes.
    return severity >= LogLevel();
}

void VelmLogger::Log(Severity severity, std::string_view module, std::string_view message,
                     const ExtraInfo& extraInfo) {
    // Comes before the level check, so even a call that is then filtered out triggers the
    // announcement.
    AnnounceOnce();
    if (!CanLog(severity)) return;
    WriteLine(severity, module, message, extraInfo);
}

void VelmLogger::Log(Severity severity, std::string_view module, const LazyString& message,
                     const ExtraInfo& extraInfo) {
    AnnounceOnce();
    if (!CanLog(severity)) return;
    // Calling an empty std::function would throw, so an empty one gives an empty message.
    WriteLine(severity, module, message ? message() : std::string(), extraInfo);
}

void VelmLogger::LogException(const std::exception& exception, std::string_view module, Severity severity) {
    ExtraInfo extra;
    extra["type"] = engine::detail::DemangledName(typeid(exception).name());
    extra["message"] = exception.what();
    // Set to null first so that both keys are present, in this order, even without a nested
    // exception.
    extra["inner_type"] = nullptr;
    extra["inner_message"] = nullptr;
    const auto* nested = dynamic_cast<const std::nested_exception*>(&exception);
    // The pointer is tested because rethrow_nested ends the program when nothing is nested.
    if (nested && nested->nested_ptr()) {
        // Rethrowing is how the nested exception's type and text are reached. Only this one level
        // is recorded, not what the inner exception may nest itself.
        try {
            nested->rethrow_nested();
        } catch (const std::exception& inner) {
            extra["inner_type"] = engine::detail::DemangledName(typeid(inner).name());
            extra["inner_message"] = inner.what();
        } catch (...) {
            extra["inner_type"] = "unknown";
        }
    }
    extra["stack"] = nullptr;
    Log(severity, module, std::string_view("Inner Exception"), extra);
}

std::string VelmLogger::UtcTimestamp() {
    using namespace std::chrono;
    // The wall clock itself, not the frame clock: lines come from any thread, at any time.
    const auto now = system_clock::now();
    const auto secs = time_point_cast<seconds>(now);
    // The remainder is below one second, so the count fits seven digits: 0.25 s is 250,000,000 ns,
    // giving 2,500,000.
    const auto ticks = duration_cast<nanoseconds>(now - secs).count() / 100;  // 100 ns units
    const std::time_t t = system_clock::to_time_t(secs);
    std::tm utc{};
    // Fills the caller's struct, unlike gmtime, whose shared buffer other threads could overwrite.
    gmtime_r(&t, &utc);
    char buf[40];
    // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 print as 2027-01. The zero padding
    // keeps the fraction right: 12,000 ticks become .0012000.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07ldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long>(ticks));
    return buf;
}

}  // namespace VelmoraNet::Foundation
