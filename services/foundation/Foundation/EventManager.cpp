/*
 * Queues delegates from any thread and runs them on the main thread, keeping unrun entries for the
 * next drain when one throws.
 */
#include "services/foundation/Foundation/EventManager.h"

#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {

void EventManager::QueueEvent(Delegate<> action) {
    if (!action.function) return;
    queue_->Push({std::move(action.method), std::move(action.function)});
}

void EventManager::OnEnable() {
    if (!s_instance) s_instance = this;
}

void EventManager::Drain() {
    if (next_ >= executing_.size()) {
        // The usual case: the spent list (cleared, capacity kept) is swapped for the queued one.
        executing_.clear();
        next_ = 0;
        queue_->TakeAll(executing_);
    } else {
        // TakeAll swaps, so it needs an empty list; passing executing_ would send the waiting
        // entries back to the queue.
        std::vector<EventQueue::Entry> fresh;
        queue_->TakeAll(fresh);
        for (auto& e : fresh) executing_.push_back(std::move(e));
    }
    while (next_ < executing_.size()) {
        EventQueue::Entry entry = std::move(executing_[next_]);
        // Advanced before the call, so an entry that throws is not run again.
        ++next_;
        try {
            entry.call();
        } catch (...) {
            VelmLogger::Error(_debugModuleName,
                              "There was an error when calling the function " + entry.method);
            throw;
        }
    }
}

}  // namespace VelmoraNet::Foundation
