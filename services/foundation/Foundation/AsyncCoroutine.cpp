#include "services/foundation/Foundation/AsyncCoroutine.h"

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "engine/threads/ThreadPool.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {
namespace {

// Blocking is safe only on a thread other than the one that runs frames (and completes most
// operations); without a known main thread we cannot tell, so we do not block.
bool MayBlock() {
    const auto main = CoreApplication::LastKnownMainThread();
    return main && *main != std::this_thread::get_id();
}

}  // namespace

bool AsyncCoroutine::RecursivelyMoveNext(engine::Routine routine) {
    for (;;) {
        if (auto op = routine.PendingOperation()) {
            if (!MayBlock()) {
                VelmLogger::Error(
                    _kModuleName,
                    "A routine run at once on the main thread waits for an unfinished operation; "
                    "it is stopped");
                return false;  // the routine dies with its owner here
            }
            // Operations expose no signal to wait on; a short sleep keeps the poll cheap.
            while (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!routine.MoveNext()) return true;
    }
}

engine::Routine AsyncCoroutine::Start(Task task, std::string name) {
    auto done = std::make_shared<engine::AsyncOperation>();
    engine::ThreadPool::Queue([task = std::move(task), name, done] {
        try {
            if (task) task();
        } catch (const std::exception& e) {
            VelmLogger::LogException(e, name, VelmLogger::Severity::Fatal);
        } catch (...) {
            VelmLogger::Fatal(name, std::string_view("Unknown exception in a task"));
        }
        done->Complete();
    });
    co_await engine::NextFrame{};
    co_await done;
}

}  // namespace VelmoraNet::Foundation
