/*
 * Sends log messages to stderr, an optional file and registered listeners. The shorthand methods
 * and direct callers meet in Log::Write, which reads the settings under the lock, captures a stack
 * trace without it, writes the outputs under it again and finally calls the listeners unlocked.
 * The settings live in one process-wide state, created on first use, and may be changed from
 * several threads.
 */
#include "engine/core/Log.h"

#include <execinfo.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// The mutex guards all the other fields. stackTrace is indexed by the numeric value of LogType, so
// those values must stay within 0 to 4.
struct LogState {
    std::mutex mutex;
    // Held by shared_ptr so that Write can call a listener after releasing the lock, even if it is
    // removed meanwhile.
    std::vector<std::pair<Log::ListenerId, std::shared_ptr<Log::Listener>>> listeners;
    Log::ListenerId nextId = 1;
    std::array<StackTraceLogType, 5> stackTrace{StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                StackTraceLogType::ScriptOnly};
    std::ofstream file;
    std::filesystem::path filePath;
    bool echo = true;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may happen during static teardown
    return *state;
}

// Collects at most 32 frames, one per line. If the symbols cannot be allocated the text stays
// empty.
std::string CaptureStackTrace() {
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    // Skip the logging frames themselves.
    for (int i = 3; symbols && i < count; ++i) {
        text += symbols[i];
        text += '\n';
    }
    // backtrace_symbols returns one block holding the strings too, so a single free releases
    // everything; freeing null does nothing.
    std::free(symbols);
    return text;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(const std::exception& e) { Write(LogType::Exception, e.what()); }

void Log::Write(LogType type, std::string_view message) {
    LogState& s = State();
    LogEntry entry{type, std::string(message), {}};
    std::vector<std::shared_ptr<Listener>> listeners;
    bool wantTrace = false;
    {
        std::lock_guard lock(s.mutex);
        // Only Full captures a trace; ScriptOnly, the default, adds none.
        wantTrace = s.stackTrace[static_cast<int>(type)] == StackTraceLogType::Full;
        listeners.reserve(s.listeners.size());
        // Copies the pointers, not the functions, so a listener keeps its own state between
        // messages.
        for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
    }
    if (wantTrace) entry.stackTrace = CaptureStackTrace();
    {
        std::lock_guard lock(s.mutex);
        // Plain log messages have no prefix on stderr but "Log: " in the file; a warning "x" is
        // "Warning: x" in both.
        const char* prefix = type == LogType::Log ? "" : LogTypeName(type);
        if (s.echo) {
            std::cerr << (prefix[0] ? prefix : "") << (prefix[0] ? ": " : "") << entry.message << '\n';
            if (!entry.stackTrace.empty()) std::cerr << entry.stackTrace;
        }
        if (s.file.is_open()) {
            s.file << (prefix[0] ? prefix : "Log") << ": " << entry.message << '\n' << entry.stackTrace;
            // Flushed per message, so the last lines reach the system even if the process crashes
            // right after.
            s.file.flush();
        }
    }
    // Called without the lock, in the order they were added and on the logging thread. A listener
    // may therefore log or add and remove listeners without deadlock, but one that logs each time
    // it is called would recurse without end. A listener removed by another thread during this
    // loop can still receive this message.
    for (auto& fn : listeners) (*fn)(entry);
}

Log::ListenerId Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    ListenerId id = s.nextId++;
    s.listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

// An unknown id is ignored.
void Log::RemoveListener(ListenerId id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStackTraceLogType(LogType type, StackTraceLogType setting) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stackTrace[static_cast<int>(type)] = setting;
}

StackTraceLogType Log::GetStackTraceLogType(LogType type) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.stackTrace[static_cast<int>(type)];
}

std::filesystem::path Log::LogFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.filePath;
}

// Closes the current file and appends to the new one; an empty path just turns file logging off.
void Log::SetLogFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.filePath = path;
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
    // Written straight to stderr because Log::Error would lock the mutex already held here.
    if (!s.file.is_open()) std::cerr << "Error: cannot open log file " << path.string() << '\n';
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
