/*
 * Checks when routines run, pause, resume and stop. The small routines at the top log around one
 * kind of wait each, and the tests start them on a host component, step the world and compare the
 * log. StartCoroutine runs a routine up to its first pause, and stepped frames carry it on from
 * there. A handle tells whether a routine still runs or was stopped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

std::vector<std::string> g_log;

// Needs one resumption more than it has pauses to start with: with count 2 it logs 0 at once, 1 on
// the first resumption and the end on the second.
Routine Steps(std::string id, int count) {
    for (int i = 0; i < count; ++i) {
        g_log.push_back(id + std::to_string(i));
        co_await NextFrame{};
    }
    g_log.push_back(id + ".end");
}

Routine WaitsSeconds(float s) {
    co_await WaitForSeconds{s};
    g_log.push_back("seconds");
}

Routine WaitsRealtime(float s) {
    co_await WaitForSecondsRealtime{s};
    g_log.push_back("realtime");
}

// The flag is shared so that the test can change the same bool the condition reads, and it stays
// alive as long as the routine does.
Routine WaitsUntil(std::shared_ptr<bool> flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    g_log.push_back("until");
}

Routine WaitsWhile(std::shared_ptr<bool> flag) {
    co_await WaitWhile{[flag] { return *flag; }};
    g_log.push_back("while");
}

Routine WaitsEndOfFrame() {
    co_await EndOfFrame{};
    g_log.push_back("endOfFrame");
}

Routine WaitsOperation(std::shared_ptr<AsyncOperation> op) {
    co_await op;
    g_log.push_back("operation");
}

Routine Parent() {
    g_log.push_back("parent.begin");
    co_await Steps("child", 2);
    g_log.push_back("parent.end");
}

Routine WaitsHandle(RoutineHandle h) {
    co_await h;
    g_log.push_back("waiter.resumed");
}

// The handle comes in through shared storage because it does not exist until StartCoroutine has
// returned, after the routine's first step.
Routine StopsItself(Behaviour* self, std::shared_ptr<RoutineHandle> me) {
    g_log.push_back("before");
    self->StopCoroutine(*me);
    g_log.push_back("after stop request");  // still runs: the stop lands at the next pause
    co_await NextFrame{};
    g_log.push_back("never");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // Built anew for each test, after the world member it lives in.
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    engine::testing::HeadlessWorld world;
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    host->StartCoroutine(Steps("a", 2));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a0"}));
    world.Step();
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a0", "a1", "a.end"}));
}

TEST_F(RoutineTest, EachAwaitableResumesWhenItsWaitIsOver) {
    auto flag = std::make_shared<bool>(false);
    auto busy = std::make_shared<bool>(true);
    auto op = std::make_shared<AsyncOperation>();
    host->StartCoroutine(WaitsSeconds(0.5f));
    host->StartCoroutine(WaitsRealtime(0.25f));
    host->StartCoroutine(WaitsUntil(flag));
    host->StartCoroutine(WaitsWhile(busy));
    host->StartCoroutine(WaitsOperation(op));
    world.StepSeconds(0.2);
    EXPECT_TRUE(g_log.empty());
    *flag = true;
    *busy = false;
    op->Complete();
    world.Step();
    // The three conditions were met between frames, so one step resumes them all, in the order
    // they were started. Both timed waits are still open.
    EXPECT_EQ(g_log, (std::vector<std::string>{"until", "while", "operation"}));
    // Past 0.25 s in total, but short of 0.5 s.
    world.StepSeconds(0.1);
    EXPECT_EQ(g_log.back(), "realtime");
    world.StepSeconds(0.25);
    EXPECT_EQ(g_log.back(), "seconds");
}

TEST_F(RoutineTest, ScaledWaitFollowsTimeScale) {
    Time::setTimeScale(0.5f);
    host->StartCoroutine(WaitsSeconds(0.5f));
    // At half speed 0.9 s counts as 0.45 s, short of 0.5. Another 0.2 s makes it 0.55.
    world.StepSeconds(0.9);
    EXPECT_TRUE(g_log.empty());
    world.StepSeconds(0.2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"seconds"}));
}

TEST_F(RoutineTest, ConditionAlreadyTrueGoesOnAtOnce) {
    auto flag = std::make_shared<bool>(true);
    host->StartCoroutine(WaitsUntil(flag));
    EXPECT_EQ(g_log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateInTheSameFrame) {
    world.Step();
    host->StartCoroutine(WaitsEndOfFrame());
    EXPECT_TRUE(g_log.empty());
    world.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"endOfFrame"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInPlaceAndParentGoesOnWhenItEnds) {
    host->StartCoroutine(Parent());
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent.begin", "child0"}));
    // The first frame logs child1. In the second the child ends and the parent goes on in that
    // same frame, without waiting for another.
    world.Step(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent.begin", "child0", "child1", "child.end", "parent.end"}));
}

TEST_F(RoutineTest, StopsOnDestroyAndDeactivationButNotOnDisable) {
    auto h = host->StartCoroutine(Steps("x", 100));
    // Disabling the component leaves its routines running; deactivating the object stops them at
    // once, with no step needed.
    host->setEnabled(false);
    world.Step();
    EXPECT_TRUE(h.IsRunning());
    host->setEnabled(true);
    host->gameObject()->SetActive(false);
    EXPECT_TRUE(h.WasStopped());

    // Needed before the next start, since an inactive object refuses routines.
    host->gameObject()->SetActive(true);
    auto h2 = host->StartCoroutine(Steps("y", 100));
    DestroyImmediate(host->gameObject());
    EXPECT_TRUE(h2.WasStopped());
    EXPECT_EQ(world.world().routineCount(), 0u);
}

TEST_F(RoutineTest, WaiterOfAStoppedRoutineNeverResumes) {
    auto target = host->StartCoroutine(Steps("t", 100));
    auto waiter = host->StartCoroutine(WaitsHandle(target));
    host->StopCoroutine(target);
    world.Step(5);
    // The waiter is neither resumed nor stopped: it stays paused on a routine that will not end
    // normally.
    EXPECT_TRUE(waiter.IsRunning());
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "waiter.resumed"), 0);
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextPause) {
    auto me = std::make_shared<RoutineHandle>();
    // The handle is filled after the first step, so the stop below sees it on resumption.
    *me = host->StartCoroutine([](Behaviour* self, std::shared_ptr<RoutineHandle> h) -> Routine {
        // This pause lets StartCoroutine return and the handle be stored before it is used. The
        // lambda captures nothing and takes its values as parameters, which live in the
        // coroutine's own frame; captures would die with the temporary lambda.
        co_await NextFrame{};
        co_await StopsItself(self, h);
    }(host, me));
    world.Step();
    // Two further frames would log "never" if the stop had not reached the nested routine as well.
    world.Step(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"before", "after stop request"}));
    EXPECT_TRUE(me->WasStopped());
}

TEST_F(RoutineTest, RoutineSteppedByHand) {
    Routine r = Parent();
    // Making the routine has not brought it to a wait yet; MoveNext drives it from here without a
    // host or a frame.
    EXPECT_EQ(r.CurrentWait(), WaitKind::None);
    EXPECT_TRUE(r.MoveNext());
    // The outer routine reports that it waits on another routine, although the pause itself is the
    // child's.
    EXPECT_EQ(r.CurrentWait(), WaitKind::Routine);
    EXPECT_TRUE(r.MoveNext());
    // The child's end and the parent's last entry fall in one step, and false says that nothing is
    // left to resume.
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.IsDone());
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent.begin", "child0", "child1", "child.end", "parent.end"}));
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    host->gameObject()->SetActive(false);
    auto h = host->StartCoroutine(Steps("z", 1));
    // The refused start gives an empty handle and a log entry.
    EXPECT_FALSE(h);
    EXPECT_TRUE(world.log().Contains("Coroutine couldn't be started"));
}

}  // namespace
