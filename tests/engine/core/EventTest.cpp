/*
 * Checks how Event keeps and fires its handlers: a method handler is identified by object and
 * method together, a lambda by the token Add returns. Firing works on a snapshot, so changes made
 * by a handler count from the next Invoke.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

namespace {

struct Counter {
    int hits = 0;
    void Hit(int n) { hits += n; }
    void Other(int) {}
};

class Listener : public Behaviour {
public:
    int hits = 0;
    void OnHit(int n) { hits += n; }
};

TEST(EventTest, RemoveThenAddNeverDoubles) {
    Event<int> e;
    Counter c;
    for (int i = 0; i < 3; ++i) {
        e.Remove(&c, &Counter::Hit);
        e.Add(&c, &Counter::Hit);
    }
    e.Invoke(1);
    EXPECT_EQ(c.hits, 1);
    e.Remove(&c, &Counter::Other);  // another method of the same object is a different handler
    e.Invoke(1);
    EXPECT_EQ(c.hits, 2);
    e.Remove(&c, &Counter::Hit);
    EXPECT_FALSE(e.HasListeners());
}

TEST(EventTest, LambdaTokensAndChangesWhileFiring) {
    Event<> e;
    int calls = 0;
    // Declared before the first lambda, which captures it by reference and reads the token
    // assigned further down.
    Event<>::Token second = 0;
    e.Add([&] {
        ++calls;
        e.Remove(second);  // the current firing still reaches the snapshot's listeners
        e.Add([&] { calls += 100; });
    });
    second = e.Add([&] { calls += 10; });
    e.Invoke();
    // 1 + 10: the removed handler still ran, and the newly added one did not.
    EXPECT_EQ(calls, 11);
    calls = 0;
    e.Invoke();
    // 1 + 100: the second handler is gone, and of the two added by now only the one from the first
    // firing is in the snapshot.
    EXPECT_EQ(calls, 101);
}

TEST(EventTest, DestroyedObjectsAreSkipped) {
    engine::testing::HeadlessWorld world;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    Event<int> e;
    e.Add(l, &Listener::OnHit);
    e.Invoke(2);
    EXPECT_EQ(l->hits, 2);
    DestroyImmediate(l->gameObject());
    e.Invoke(2);  // no crash, no call
    SUCCEED();
}

}  // namespace
