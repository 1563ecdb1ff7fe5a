#pragma once
// A fixed pool of worker threads. Work leaves the main thread only where the design says so
// (the save writer, the services' queue, the console intake, cloud calls).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t threads);
    ~ThreadPool();  ///< finishes queued work, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    /// Runs `work` on a worker. Exceptions are logged, never lost silently.
    void Enqueue(std::function<void()> work);
    std::size_t size() const { return workers_.size(); }

    /// The shared pool (hardware threads - 1, at least 2), made on first use.
    static ThreadPool& Shared();
    /// Queues on the shared pool.
    static void Queue(std::function<void()> work) { Shared().Enqueue(std::move(work)); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
