/*
 * Sends the game's log messages to engine::Log and decides by overload whether anything is
 * written. Overloads with empty bodies drop their message; those that take a setting and do write
 * go through the private Write, which swaps the stack-trace setting around the call. The remaining
 * error calls and exceptions go straight to engine::Log. Format variants that write build their
 * text with DebugBehaviour::Formatted first. The class holds no state of its own: the setting it
 * swaps belongs to engine::Log.
 */
#pragma once
// QorDebug: the game's logging facade. Plain and warning calls write only when they carry both a
// context object and an explicit stack-trace setting, which is applied to their own log type for
// that one write; error and exception calls always write.

#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/Tools/DebugBehaviour.h"

class QorDebug {
public:
    using StackTraceType = engine::StackTraceLogType;
    using Context = const engine::Object*;

    // An empty body drops the message, but the caller's arguments are still evaluated, so a costly
    // string built for the call is paid for anyway.
    static void Log(std::string_view) {}
    static void Log(std::string_view, Context) {}
    static void Log(std::string_view, StackTraceType) {}
    // The context only selects this overload: it is unnamed and never reaches Write, so a null one
    // still logs.
    static void Log(std::string_view message, Context, StackTraceType setting) {
        Write(engine::LogType::Log, message, setting);
    }
    template <class... A>
    static void LogFormat(std::string_view, const A&...) {}
    template <class... A>
    static void LogFormat(StackTraceType, std::string_view, const A&...) {}
    template <class... A>
    static void LogFormat(Context, std::string_view, const A&...) {}
    // The one LogFormat overload that formats its arguments; the others drop them unformatted.
    template <class... A>
    static void LogFormat(Context, StackTraceType setting, std::string_view format, const A&... args) {
        Write(engine::LogType::Log, DebugBehaviour::Formatted(format, args...), setting);
    }

    static void LogWarning(std::string_view) {}
    static void LogWarning(std::string_view, Context) {}
    static void LogWarning(std::string_view, StackTraceType) {}
    static void LogWarning(std::string_view message, Context, StackTraceType setting) {
        Write(engine::LogType::Warning, message, setting);
    }
    template <class... A>
    static void LogWarningFormat(std::string_view, const A&...) {}
    template <class... A>
    static void LogWarningFormat(StackTraceType, std::string_view, const A&...) {}
    template <class... A>
    static void LogWarningFormat(Context, std::string_view, const A&...) {}
    template <class... A>
    static void LogWarningFormat(Context, StackTraceType setting, std::string_view format, const A&... args) {
        // The text is complete before Write changes the setting, so formatting runs under the old
        // one.
        Write(engine::LogType::Warning, DebugBehaviour::Formatted(format, args...), setting);
    }

    // Leaves the error type's stack-trace setting as it stands; the overloads that take a setting
    // replace it through Write.
    static void LogError(std::string_view message) { engine::Log::Error(message); }
    static void LogError(std::string_view message, Context) { engine::Log::Error(message); }
    static void LogError(std::string_view message, StackTraceType setting) {
        Write(engine::LogType::Error, message, setting);
    }
    static void LogError(std::string_view message, Context, StackTraceType setting) {
        Write(engine::LogType::Error, message, setting);
    }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) {
        engine::Log::Error(DebugBehaviour::Formatted(format, args...));
    }
    template <class... A>
    static void LogErrorFormat(Context, std::string_view format, const A&... args) {
        engine::Log::Error(DebugBehaviour::Formatted(format, args...));
    }
    template <class... A>
    static void LogErrorFormat(StackTraceType setting, std::string_view format, const A&... args) {
        Write(engine::LogType::Error, DebugBehaviour::Formatted(format, args...), setting);
    }
    template <class... A>
    static void LogErrorFormat(Context, StackTraceType setting, std::string_view format, const A&... args) {
        Write(engine::LogType::Error, DebugBehaviour::Formatted(format, args...), setting);
    }

    static void LogException(const std::exception& e) { engine::Log::Exception(e); }

private:
    /// Applies `setting` to the type's stack traces for this one write, then restores it.
    static void Write(engine::LogType type, std::string_view message, StackTraceType setting) {
        // Read before the set below, or the restore would put back this call's own setting instead
        // of the earlier one.
        const StackTraceType previous = engine::Log::GetStackTraceLogType(type);
        engine::Log::SetStackTraceLogType(type, setting);
        engine::Log::Write(type, message);
        engine::Log::SetStackTraceLogType(type, previous);
    }
};
