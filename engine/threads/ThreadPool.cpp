/*
 * Runs queued work on a fixed set of threads: Enqueue appends under the mutex and wakes one
 * worker, and each worker loops in Run, taking the oldest item first.
 */
#include "engine/threads/ThreadPool.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

ThreadPool::ThreadPool(std::size_t threads) {
    threads = std::max<std::size_t>(1, threads);
    workers_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Run(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Notified after the flag is set, so sleeping workers see it and drain the queue before
    // joining.
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void ThreadPool::Enqueue(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping and drained
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // An exception leaving a thread's function would end the process.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Unknown exception on a worker thread");
        }
    }
}

ThreadPool& ThreadPool::Shared() {
    // Raising to 2 first keeps the unsigned subtraction from wrapping when the count is unknown
    // (0): that gives 1 worker, 8 gives 7.
    static ThreadPool pool(std::max(2u, std::thread::hardware_concurrency()) - 1);
    return pool;
}

}  // namespace engine
