/*
 * Runs coroutine routines to their end or up to a wait, and checks on which thread and in which
 * step each part runs. The same small routines go through three ways in: RecursivelyMoveNext,
 * which drives a routine synchronously, CoreApplication::ExecuteCoroutine, whose behaviour depends
 * on the calling thread and a flag, and StartCoroutine on the root with a task started by
 * AsyncCoroutine::Start. The routines report through shared pointers, which stay valid however
 * long a routine lives. Tests that depend on the main thread call MakeRoot first, and routines
 * waiting on the root go on when the world is stepped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/foundation/Foundation/AsyncCoroutine.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using engine::LogType;

namespace {

// Routines take their arguments by value; a shared log keeps what they did.
using Trail = std::shared_ptr<std::vector<std::string>>;

// The frame wait in the middle makes the order visible: a caller that did not wait for the nested
// routine would log between the two entries.
engine::Routine Inner(Trail trail) {
    trail->push_back("inner start");
    co_await engine::NextFrame{};
    trail->push_back("inner end");
}

// Holds both kinds of wait, a nested routine and a timed one, so that one trail shows how each is
// treated.
engine::Routine Outer(Trail trail) {
    trail->push_back("outer start");
    co_await Inner(trail);
    trail->push_back("after inner");
    co_await engine::WaitForSeconds{1.0f};
    trail->push_back("outer end");
}

/// Reads a value that exists only once the operation is done.
struct Pending {
    std::shared_ptr<engine::AsyncOperation> op = std::make_shared<engine::AsyncOperation>();
    // Atomic because the test's thread writes it while a worker may be reading. The initial 0
    // would show up as a read that came too early.
    std::atomic<int> value{0};
};

// Waits for a nested routine before the operation, so the operation is met after the driver has
// already gone down a level and come back.
engine::Routine ReadAfter(std::shared_ptr<Pending> pending, std::shared_ptr<std::atomic<int>> seen) {
    co_await Inner(std::make_shared<std::vector<std::string>>());
    co_await pending->op;
    seen->store(pending->value.load());
}

// The count tells how far the routine got: 1 means it stands at the timed wait, 2 that it ended.
// The thread noted is that of the first part.
engine::Routine RecordThread(std::shared_ptr<std::thread::id> where, std::shared_ptr<int> steps) {
    *where = std::this_thread::get_id();
    ++*steps;
    co_await engine::WaitForSeconds{1.0f};
    ++*steps;
}

class AsyncCoroutineTest : public ::testing::Test {
protected:
    velm_test::ServicesWorld services;
};

TEST_F(AsyncCoroutineTest, SynchronousSteppingRunsNestedRoutinesFirstAndSkipsTimedWaits) {
    auto trail = std::make_shared<std::vector<std::string>>();
    // True means that the routine ran to its end. No world step takes place here, so neither the
    // frame nor the second is really waited for.
    EXPECT_TRUE(AsyncCoroutine::RecursivelyMoveNext(Outer(trail)));
    EXPECT_EQ(*trail, (std::vector<std::string>{"outer start", "inner start", "inner end", "after inner",
                                                "outer end"}));
}

TEST_F(AsyncCoroutineTest, OnTheMainThreadExecuteCoroutineStartsOnTheRootAtOnce) {
    services.MakeRoot();
    auto where = std::make_shared<std::thread::id>();
    auto steps = std::make_shared<int>(0);
    CoreApplication::ExecuteCoroutine(RecordThread(where, steps), false);
    EXPECT_EQ(*steps, 1);  // the first step ran inside the call; the wait is a real one
    // Slightly more than the 1 second the routine waits.
    services.world().StepSeconds(1.1);
    EXPECT_EQ(*steps, 2);
}

TEST_F(AsyncCoroutineTest, WorkerWithoutTheFlagRunsTheRoutineToItsEndWithoutWaiting) {
    services.MakeRoot();
    auto where = std::make_shared<std::thread::id>();
    auto steps = std::make_shared<int>(0);
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        CoreApplication::ExecuteCoroutine(RecordThread(where, steps), false);
    }).join();
    // Both parts ran before the join, with no step of the world: the timed wait was skipped, and
    // the first part ran on the worker itself.
    EXPECT_EQ(*steps, 2);
    EXPECT_EQ(*where, worker);
}

TEST_F(AsyncCoroutineTest, WorkerWithTheFlagHandsTheStartToTheNextDrain) {
    services.MakeRoot();
    auto where = std::make_shared<std::thread::id>();
    auto steps = std::make_shared<int>(0);
    std::thread([&] { CoreApplication::ExecuteCoroutine(RecordThread(where, steps), true); }).join();
    // The call has returned and the worker has ended, yet nothing ran: the flag only queues the
    // start.
    EXPECT_EQ(*steps, 0);
    services.Step();
    EXPECT_EQ(*steps, 1);
    EXPECT_EQ(*where, std::this_thread::get_id());
}

TEST_F(AsyncCoroutineTest, OffTheMainThreadAnUnfinishedOperationIsWaitedFor) {
    services.MakeRoot();
    auto pending = std::make_shared<Pending>();
    // Starts at -1, which the routine never stores here, so an untouched result differs from a
    // value read too early (0).
    auto seen = std::make_shared<std::atomic<int>>(-1);
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        EXPECT_TRUE(AsyncCoroutine::RecursivelyMoveNext(ReadAfter(pending, seen)));
        ended = true;
    });
    // Gives the worker time to get to the operation; it must not have ended by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ended.load());
    EXPECT_EQ(seen->load(), -1);
    // The value has to be there before the operation completes, because the worker may read it
    // right after Complete.
    pending->value = 42;
    pending->op->Complete();
    worker.join();
    EXPECT_EQ(seen->load(), 42);
}

TEST_F(AsyncCoroutineTest, OnTheMainThreadAnUnfinishedOperationStopsTheRoutineClearly) {
    services.MakeRoot();  // makes this thread the known main thread
    auto pending = std::make_shared<Pending>();
    auto seen = std::make_shared<std::atomic<int>>(-1);
    // Waiting here would block the thread that has to complete the operation, so the driver gives
    // up and returns false.
    EXPECT_FALSE(AsyncCoroutine::RecursivelyMoveNext(ReadAfter(pending, seen)));
    EXPECT_EQ(seen->load(), -1);  // never read past the unfinished operation
    EXPECT_TRUE(services.world().log().Contains("waits for an unfinished operation"));
}

// The flag is set after the awaited task, so it shows that the routine was resumed, which has to
// happen for a task that throws as well.
engine::Routine AwaitTask(AsyncCoroutine::Task task, std::shared_ptr<bool> ended) {
    co_await AsyncCoroutine::Start(std::move(task), "Upload");
    *ended = true;
}

TEST_F(AsyncCoroutineTest, StartedTaskEndsTheRoutineOnceItHasRunAndFailuresAreLoggedFatal) {
    CoreApplication* root = services.MakeRoot();
    auto ran = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<bool>(false);
    root->StartCoroutine(AwaitTask([ran] { *ran = true; }, ended));
    // The steps let the routine go on and the sleep leaves real time for the task. The limit of
    // 2000 rounds turns a completion that never comes into a failure instead of a hang.
    for (int i = 0; i < 2000 && !*ended; ++i) {
        services.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(*ended);
    EXPECT_TRUE(ran->load());

    auto failedEnded = std::make_shared<bool>(false);
    // The exception must not escape into the routine or leave it waiting: it ends normally, and
    // the failure shows in the log alone.
    root->StartCoroutine(AwaitTask([] { throw std::runtime_error("disk full"); }, failedEnded));
    for (int i = 0; i < 2000 && !*failedEnded; ++i) {
        services.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(*failedEnded);
    bool logged = false;
    // A match at position 0 means that the line starts with this text. The exception's own message
    // may stand anywhere after it.
    for (const auto& body : velm_test::Bodies(services.world().log(), LogType::Error))
        logged = logged || (body.rfind("[Fatal][Upload] Inner Exception", 0) == 0 &&
                            body.find("disk full") != std::string::npos);
    EXPECT_TRUE(logged);
}

}  // namespace
