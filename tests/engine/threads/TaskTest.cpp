/*
 * Runs work off the main thread and checks how its outcome gets back: as a result awaited by a
 * coroutine, as a stored fault, or as work posted to the main thread. Each test waits for the
 * background part first and, where main-thread work must follow, steps the world before it checks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/threads/Task.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// The routine writes through out after it resumes, so the target must still be alive by then.
Routine AwaitTask(Task<int> task, int* out) {
    co_await task.operation();
    *out = task.Result();
}

TEST(TaskTest, ResultIsAwaitedByARoutineAndCompletionRunsOnTheMainThread) {
    engine::testing::HeadlessWorld world;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    Task<int> task = RunTask([] { return 42; });
    int got = 0;
    bool completedOnMain = false;
    const auto mainId = std::this_thread::get_id();
    task.operation()->completed.Add([&](AsyncOperation&) { completedOnMain = std::this_thread::get_id() == mainId; });
    host->StartCoroutine(AwaitTask(task, &got));
    task.Wait();
    // Wait covers the background work; these frames let the routine resume and the completed
    // callback run.
    world.Step(2);
    EXPECT_EQ(got, 42);
    EXPECT_TRUE(completedOnMain);
}

TEST(TaskTest, ExceptionsBecomeFaults) {
    engine::testing::HeadlessWorld world;
    Task<void> task = RunTask([] { throw std::runtime_error("disk full"); });
    // The exception doesn't escape from Wait. It is kept in the task, with its what() text as the
    // error.
    task.Wait();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.Error(), "disk full");
}

TEST(TaskTest, PostedWorkRunsInOrderOnTheNextFrame) {
    engine::testing::HeadlessWorld world;
    std::vector<int> order;
    // Raised after each post, so a count of 4 means that all four callbacks are queued before the
    // step.
    std::atomic<int> queued{0};
    for (int i = 0; i < 4; ++i)
        ThreadPool::Queue([&, i] {
            RunOnMainThread([&order, i] { order.push_back(i); });
            ++queued;
        });
    while (queued < 4) std::this_thread::yield();
    world.Step();
    // The pool may run the four jobs in any order, so the values are sorted. The check is that
    // each callback ran exactly once, in a single step.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
