#pragma once
// The services' main-thread dispatcher: any thread queues a delegate with its arguments, and once a
// frame the main thread runs everything queued, first in, first out.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace VelmoraNet::Foundation {

/// A callable with the name of the method it stands for; the name is what a failure logs.
template <class... Args>
struct Delegate {
    std::string method;
    std::function<void(Args...)> function;
};

/// The locked queue behind a dispatcher. Shared, so a thread holding it never touches a component
/// that the main thread may be destroying.
class EventQueue {
public:
    struct Entry {
        std::string method;
        std::function<void()> call;  ///< the delegate with its arguments bound
    };

    /// Any thread; the lock is held for the append only.
    void Push(Entry entry) {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(entry));
    }
    /// Swaps the queued entries with `into` (which must be empty): one lock, no copying.
    void TakeAll(std::vector<Entry>& into) {
        std::lock_guard lock(mutex_);
        into.swap(queued_);
    }

private:
    std::mutex mutex_;
    std::vector<Entry> queued_;
};

class EventManager : public engine::Behaviour {
public:
    static constexpr const char* _debugModuleName = "EventManager";

    EventManager() = default;
    EventManager(const EventManager&) = delete;

    /// The first dispatcher that was enabled while it lives (null once it is destroyed).
    static EventManager* Instance() { return s_instance.get(); }

    /// Queue a delegate from any thread. An empty delegate is ignored. The arguments are bound now
    /// and delivered as given.
    void QueueEvent(Delegate<> action);
    template <class T>
    void QueueEvent(Delegate<T> action, std::type_identity_t<T> parameter) {
        if (!action.function) return;
        queue_->Push({std::move(action.method), [fn = std::move(action.function),
                                                 p = std::move(parameter)]() mutable { fn(std::move(p)); }});
    }
    template <class T1, class T2>
    void QueueEvent(Delegate<T1, T2> action, std::type_identity_t<T1> parameter1,
                    std::type_identity_t<T2> parameter2) {
        if (!action.function) return;
        queue_->Push({std::move(action.method),
                      [fn = std::move(action.function), p1 = std::move(parameter1),
                       p2 = std::move(parameter2)]() mutable { fn(std::move(p1), std::move(p2)); }});
    }

    const std::shared_ptr<EventQueue>& queue() const { return queue_; }

    /// Main thread: moves the queued entries behind those still waiting from a failed drain, then runs
    /// them in order outside the lock. A delegate that throws is logged with its method name and the
    /// exception goes on to the frame loop; the entries after it run in the next drain, ahead of
    /// newer ones. Entries queued during the drain wait for the next one. The frame calls it from Update.
    void Drain();

protected:
    void OnEnable() override;
    void Update() override { Drain(); }

private:
    static inline engine::Ref<EventManager> s_instance;
    std::shared_ptr<EventQueue> queue_ = std::make_shared<EventQueue>();
    std::vector<EventQueue::Entry> executing_;
    std::size_t next_ = 0;  ///< the first entry of executing_ not yet run
};

}  // namespace VelmoraNet::Foundation
