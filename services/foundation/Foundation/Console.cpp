/*
 * Turns engine log lines into items and keeps the newest of them for a view. A line is parsed on
 * the thread that logs it and waits in the shared intake; the per-frame pass empties the intake
 * and pushes each item to the front of the list. Push tells the view, drops the oldest items
 * beyond the maximum, and may bring up the console for a severe line. The list and the callbacks
 * have no lock, so they belong to the main thread.
 */
#include "services/foundation/Foundation/Console.h"

#include <string_view>

#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"

namespace VelmoraNet::Foundation {
namespace {

// Stack lines are symbol names: the host log class appears both plain and mangled.
constexpr std::string_view kLoggerMarkers[] = {"VelmLogger", "engine::Log", "6engine3Log"};

// Both brackets act as plain separators and empty pieces are dropped: "[10:02][Error][Net] lost"
// gives "10:02", "Error", "Net" and " lost".
std::vector<std::string> SplitAtBrackets(const std::string& text) {
    std::vector<std::string> fields;
    std::string current;
    for (char c : text) {
        if (c == '[' || c == ']') {
            if (!current.empty()) fields.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) fields.push_back(std::move(current));
    return fields;
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    const auto begin = s.find_first_not_of(ws);
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(ws) - begin + 1);
}

VelmLogger::Severity FromLogType(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Assert:
        case engine::LogType::Exception:
            return VelmLogger::Severity::Error;
        case engine::LogType::Warning:
            return VelmLogger::Severity::Warning;
        case engine::LogType::Log:
            break;
    }
    return VelmLogger::Severity::Debug;
}

// Tests one line at a time and gives the first without a marker, or none when even the last line
// has one.
std::optional<std::string> FirstForeignStackLine(const std::string& stackTrace) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = stackTrace.find_first_of("\r\n", start);
        const std::string line =
            stackTrace.substr(start, end == std::string::npos ? std::string::npos : end - start);
        bool ours = false;
        for (std::string_view marker : kLoggerMarkers) ours = ours || line.find(marker) != std::string::npos;
        if (!ours) return line;
        if (end == std::string::npos) return std::nullopt;
        start = end + 1;
    }
}

}  // namespace

Console::Item Console::Item::CreateItem(const std::string& logString, const std::string& stackTrace,
                                        engine::LogType logType) {
    Item item;
    item.CompleteLogString = logString;
    item.CompleteStackTrace = stackTrace;
    const std::vector<std::string> fields = SplitAtBrackets(logString);
    std::optional<VelmLogger::Severity> severity;
    // A services line has at least four fields: time, severity, module and message. With fewer,
    // module and message stay unset and the log type decides the severity below.
    if (fields.size() > 3) {
        severity = VelmLogger::ParseSeverity(fields[1]);
        item.VelmLoggerModule = fields[2];
        std::string message;
        for (std::size_t i = 3; i < fields.size(); ++i) message += Trim(fields[i]);
        item.VelmLoggerMessage = std::move(message);
    }
    item.Severity = severity.value_or(FromLogType(logType));
    item.TopOfStackTrace = FirstForeignStackLine(stackTrace);
    return item;
}

Console::Console(int maximumSize) : _maximumSize(maximumSize) {}

Console::~Console() {
    StopListening();
}

void Console::StartListening() {
    // A second registration would put each line into the intake twice.
    if (listener_) return;
    // Captures the shared intake and not this, so a call still running after the console is gone
    // writes to memory that it keeps alive.
    listener_ = engine::Log::AddListener([intake = _threadedItems](const engine::LogEntry& entry) {
        Item item = Item::CreateItem(entry.message, entry.stackTrace, entry.type);  // outside the lock
        std::lock_guard lock(intake->mutex);
        intake->items.push_back(std::move(item));
    });
}

void Console::StopListening() {
    if (!listener_) return;
    engine::Log::RemoveListener(*listener_);
    listener_.reset();
}

void Console::HandleThreadedLogMessages() {
    // Only what was there when the pass began: lines that the view's callbacks log meanwhile wait
    // for the next pass, so a view that logs as it inserts can never hold the main thread.
    std::vector<Item> batch;
    {
        std::lock_guard lock(_threadedItems->mutex);
        batch.swap(_threadedItems->items);
    }
    // Runs after the lock is released: a callback that logs can come back into the listener on
    // this thread, which locks the same mutex.
    for (Item& item : batch) Push(std::move(item));
}

void Console::HandleLogMessage(const engine::LogEntry& entry) {
    Push(Item::CreateItem(entry.message, entry.stackTrace, entry.type));
}

void Console::Bind(DidReload didReload, DidChangeAtIndex didInsertAtIndex,
                   DidChangeAtIndex didRemoveAtIndex) {
    _consoleDidReload = std::move(didReload);
    _consoleDidInsertAtIndex = std::move(didInsertAtIndex);
    _consoleDidRemoveAtIndex = std::move(didRemoveAtIndex);
}

void Console::UnBind() {
    _consoleDidReload = nullptr;
    _consoleDidInsertAtIndex = nullptr;
    _consoleDidRemoveAtIndex = nullptr;
}

const Console::Item* Console::ItemAtIndex(int index) const {
    if (index < 0 || index >= Size()) return nullptr;
    return &_items[static_cast<std::size_t>(index)];
}

void Console::Clear() {
    _items.clear();
    if (_consoleDidReload) _consoleDidReload();
}

void Console::Push(Item item) {
    // Read here because the next line moves the item away.
    const bool severe = item.Severity >= VelmLogger::Severity::Error;
    _items.push_front(std::move(item));
    if (_consoleDidInsertAtIndex) _consoleDidInsertAtIndex(0, _items.front());
    // With a maximum of 2, a third item makes the size 3, so the oldest goes and the view is told
    // index 2, the place it had. The empty test ends the loop for a negative maximum, which size 0
    // would still exceed.
    while (static_cast<int>(_items.size()) > _maximumSize && !_items.empty()) {
        Item removed = std::move(_items.back());
        _items.pop_back();
        if (_consoleDidRemoveAtIndex) _consoleDidRemoveAtIndex(static_cast<int>(_items.size()), removed);
    }
    // HasInstance is asked first because Instance() logs a line of its own without a root; a
    // listening console would take that in and, at Error, come back here with it.
    if (!severe || !CoreApplication::HasInstance()) return;
    CoreApplicationDelegate* appDelegate = CoreApplication::Instance()->coreApplicationDelegate();
    if (!appDelegate) return;
    const DebugToolsParameters* params = appDelegate->debugToolsParameters();
    if (params && params->showConsoleOnError) appDelegate->DisplayConsoleContent();
}

}  // namespace VelmoraNet::Foundation
