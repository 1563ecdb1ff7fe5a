/*
 * Passes plain messages straight to the engine log by severity, while the format variants first
 * build their text through one shared helper and then log it at the matching level. Everything is
 * static and no state is kept between calls.
 */
#pragma once
// DebugBehaviour: plain logging facade over the engine log; every call writes.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

class DebugBehaviour {
public:
    static bool IsDebugMode() { return false; }

    static void Log(std::string_view message) { engine::Log::Info(message); }
    static void LogWarning(std::string_view message) { engine::Log::Warning(message); }
    static void LogError(std::string_view message) { engine::Log::Error(message); }
    static void LogException(const std::exception& e) { engine::Log::Exception(e); }

    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) {
        engine::Log::Info(Formatted(format, args...));
    }
    template <class... A>
    static void LogWarningFormat(std::string_view format, const A&... args) {
        engine::Log::Warning(Formatted(format, args...));
    }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) {
        engine::Log::Error(Formatted(format, args...));
    }

    /// The formatted text; a bad format gives the format itself, so nothing is lost.
    template <class... A>
    static std::string Formatted(std::string_view format, const A&... args) {
        // The result may hold no text, so its value is moved out only after the test; otherwise
        // the format is copied into an owned string and the arguments are left out.
        auto text = engine::Format(format, args...);
        return text ? std::move(text).value() : std::string(format);
    }
};
