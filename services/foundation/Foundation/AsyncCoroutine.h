#pragma once
// Routines without a frame loop: the synchronous stepping that the services root falls back on
// when it cannot reach the main thread, and a routine that waits for work on the thread pool.

#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace VelmoraNet::Foundation {

class AsyncCoroutine {
public:
    static constexpr const char* _kModuleName = "AsyncCoroutine";
    using Task = std::function<void()>;

    /// Runs `routine` to its end on the calling thread: an awaited routine runs to its end first
    /// (depth first), and a wait on frames, time or a condition is passed over at once. A wait on an
    /// unfinished operation is never passed over: off the main thread the call blocks until the
    /// operation is done; on the main thread (or before any main thread is known), where that could
    /// never end, the routine is stopped with an error. Gives true when the routine ran to its end.
    static bool RecursivelyMoveNext(engine::Routine routine);

    /// A routine that runs `task` on the thread pool and ends once it has ended. A task that throws
    /// is logged at Fatal under `name`, and the routine ends as if it had finished.
    static engine::Routine Start(Task task, std::string name);
};

}  // namespace VelmoraNet::Foundation
