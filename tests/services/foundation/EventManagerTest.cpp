/*
 * Tests the event queue that carries delegates from any thread to the main one. Threads add a
 * delegate with its arguments, and a world step runs what was queued, in order. An entry added
 * while the queue is being run waits for the following frame, and a delegate that throws ends the
 * current run but leaves the later entries queued. The results go into a plain vector without a
 * lock, because the delegates run on the thread that steps the world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using engine::LogType;

namespace {

// The world must exist before the object is made, so this fixture orders its members explicitly.
class DispatcherTest : public ::testing::Test {
protected:
    velm_test::LoggerGuard guard;
    engine::testing::HeadlessWorld world;
    EventManager* dispatcher = engine::GameObject::Create("dispatcher")->AddComponent<EventManager>();
    std::vector<int> ran;
    // The returned delegate captures the fixture, so it must run before the test ends. It appends
    // when it runs, not when it is queued, so the vector shows the order of execution.
    Delegate<int> Record() {
        return {"Record", [this](int v) { ran.push_back(v); }};
    }
};

TEST_F(DispatcherTest, EntriesFromEightThreadsRunFirstInFirstOutWithinTheNextFrame) {
    constexpr int kThreads = 8, kEach = 500;
    std::mutex order;  // the ticket and the append happen together, so tickets give the append order
    int nextTicket = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                std::lock_guard lock(order);
                dispatcher->QueueEvent(Record(), nextTicket++);
            }
        });
    }
    for (auto& w : workers) w.join();
    // Queueing alone runs nothing, even after the workers have ended; the step below does the
    // work.
    EXPECT_TRUE(ran.empty());
    world.Step();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kEach));
    // ASSERT stops at the first entry out of place, where EXPECT could report up to 4000 failures.
    for (int i = 0; i < kThreads * kEach; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
}

TEST_F(DispatcherTest, WorkersQueueWhileTheMainThreadDrainsAndNothingIsLost) {
    constexpr int kThreads = 8, kEach = 2000;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            // The value encodes its thread: thread 3's fifth entry is 3 * 2000 + 4 = 6004, and
            // dividing by 2000 gives 3 back.
            for (int i = 0; i < kEach; ++i) dispatcher->QueueEvent(Record(), t * kEach + i);
            ++finished;
        });
    }
    while (finished.load() < kThreads) world.Step();
    for (auto& w : workers) w.join();
    // A worker may queue its last entries after the final step of the loop has drained the queue,
    // so one more frame is needed to collect them.
    world.Step();
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kEach));
    // Each thread's entries keep their order.
    std::vector<int> last(kThreads, -1);
    // Entries of different threads may mix in any way, so only the values of one thread are
    // compared, and they must rise.
    for (int v : ran) {
        const int t = v / kEach;
        EXPECT_GT(v, last[static_cast<std::size_t>(t)]);
        last[static_cast<std::size_t>(t)] = v;
    }
}

TEST_F(DispatcherTest, EntryQueuedByADelegateRunsInTheFollowingFrame) {
    // The inner entry waits a frame because a run covers only what was queued when it began; a
    // delegate that keeps queueing itself therefore cannot hold up a frame for ever.
    dispatcher->QueueEvent({"Outer", [this] {
                                ran.push_back(1);
                                dispatcher->QueueEvent(Record(), 2);
                            }});
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(DispatcherTest, FailingDelegateIsLoggedByNameAndThrownOnAndTheRestRunNextFrame) {
    dispatcher->QueueEvent(Record(), 1);
    dispatcher->QueueEvent({"ExplodeOnPurpose", [] { throw std::runtime_error("kaboom"); }});
    dispatcher->QueueEvent(Record(), 3);
    world.Step();
    // The entry for 3 did not run in this frame: the exception cut the run short after 1.
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(velm_test::HasBody(
        world.log(), LogType::Error,
        "[Error][EventManager] There was an error when calling the function ExplodeOnPurpose"));
    // Thrown on: the frame loop reports the exception itself.
    EXPECT_TRUE(world.log().Has(LogType::Exception, "kaboom"));

    dispatcher->QueueEvent(Record(), 4);
    // The left-over 3 runs ahead of the newer 4. The failed delegate is not tried again, since a
    // second throw would have stopped the run before 3.
    world.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST_F(DispatcherTest, ArgumentsAreDeliveredAsQueued) {
    std::vector<std::string> seen;
    dispatcher->QueueEvent(
        Delegate<std::vector<int>>{
            "Sizes", [&](std::vector<int> v) { seen.push_back("one:" + std::to_string(v.size())); }},
        std::vector<int>{7, 8});
    // Same delegate name and argument type as before, but a vector of another size: each entry
    // must carry its own arguments and not share a slot with the earlier one.
    dispatcher->QueueEvent(
        Delegate<std::vector<int>>{
            "Sizes", [&](std::vector<int> v) { seen.push_back("one:" + std::to_string(v.size())); }},
        std::vector<int>{1, 2, 3, 4});
    // The string literal has to arrive as the std::string the delegate declares.
    dispatcher->QueueEvent(
        Delegate<std::string, int>{
            "Pair", [&](std::string s, int n) { seen.push_back(s + ":" + std::to_string(n)); }},
        "two", 2);
    world.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"one:2", "one:4", "two:2"}));
}

TEST_F(DispatcherTest, EmptyDelegatesAreIgnored) {
    dispatcher->QueueEvent(Delegate<>{"Nothing", nullptr});
    dispatcher->QueueEvent(Delegate<int>{"Nothing", nullptr}, 1);
    // An empty function that was called would throw and be logged, so a count of zero errors and
    // exceptions shows that it was skipped.
    world.Step();
    EXPECT_EQ(world.log().Count(LogType::Error) + world.log().Count(LogType::Exception), 0u);
}

TEST_F(DispatcherTest, InstanceIsTheFirstEnabledUntilItIsDestroyed) {
    EXPECT_EQ(EventManager::Instance(), dispatcher);
    auto* second = engine::GameObject::Create("second")->AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(), dispatcher);
    engine::DestroyImmediate(dispatcher->gameObject());
    // The second manager does not take over by itself when the first is destroyed.
    EXPECT_EQ(EventManager::Instance(), nullptr);
    // It becomes the instance through being enabled, so it has to be switched off and on again now
    // that the place is free.
    second->setEnabled(false);
    second->setEnabled(true);
    EXPECT_EQ(EventManager::Instance(), second);
}

}  // namespace
