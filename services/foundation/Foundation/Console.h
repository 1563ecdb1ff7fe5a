#pragma once
// The model of the services' debug console: it listens to every line of the engine log, from any
// thread, takes the services logger's "[time][severity][module] message" form apart, and keeps the
// newest items first, up to a maximum. Lines are collected under a lock on the logging thread and
// moved into the console once a frame on the main thread; a view binds through three callbacks.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {

class Console {
public:
    static constexpr const char* _kModuleName = "Console";

    /// One log line.
    struct Item {
        std::string CompleteLogString;
        std::string CompleteStackTrace;
        std::optional<std::string> VelmLoggerModule;   ///< the module field of a services line
        std::optional<std::string> VelmLoggerMessage;  ///< its message part (brackets inside are lost)
        std::optional<std::string> TopOfStackTrace;    ///< first stack line outside the loggers
        VelmLogger::Severity Severity = VelmLogger::Severity::Debug;

        /// The line, a line feed, and the stack trace.
        std::string PrettyPrint() const { return CompleteLogString + "\n" + CompleteStackTrace; }
        static Item CreateItem(const std::string& logString, const std::string& stackTrace,
                               engine::LogType logType);
    };

    using DidReload = std::function<void()>;
    using DidChangeAtIndex = std::function<void(int index, const Item& item)>;

    explicit Console(int maximumSize);
    ~Console();  ///< stops listening
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    /// Registers the threaded handler on the engine log (any thread logs into the intake).
    void StartListening();
    void StopListening();
    bool IsListening() const { return listener_.has_value(); }

    /// Main thread, once a frame: pushes the items of the intake in arrival order. Items logged by
    /// the callbacks meanwhile come in the next pass.
    void HandleThreadedLogMessages();
    /// The direct handler: makes the item and pushes it at once. Main thread only; nothing registers it.
    void HandleLogMessage(const engine::LogEntry& entry);

    void Bind(DidReload didReload, DidChangeAtIndex didInsertAtIndex, DidChangeAtIndex didRemoveAtIndex);
    void UnBind();

    /// 0 is the newest; null when out of range. Do not store.
    const Item* ItemAtIndex(int index) const;
    int Size() const { return static_cast<int>(_items.size()); }
    /// Empties the kept items (not the intake) and asks the view to reload.
    void Clear();

private:
    // Shared with the log listener, which may still run for a moment after StopListening returns.
    struct Intake {
        // Held only to take the items out: the move itself runs outside it.
        std::mutex mutex;
        std::vector<Item> items;
    };

    void Push(Item item);

    int _maximumSize;
    std::deque<Item> _items;
    std::shared_ptr<Intake> _threadedItems = std::make_shared<Intake>();
    DidReload _consoleDidReload;
    DidChangeAtIndex _consoleDidInsertAtIndex;
    DidChangeAtIndex _consoleDidRemoveAtIndex;
    std::optional<engine::Log::ListenerId> listener_;
};

}  // namespace VelmoraNet::Foundation
