/*
 * Pins down when the engine calls a component's callbacks and how objects are found, copied, moved
 * between scenes and destroyed. Probe and Destroyer append to one shared log, and a test compares
 * that log, or positions in it, with the expected order. Tests usually clear the log after their
 * setup, because adding a component or starting a routine already writes to it. Frames advance
 * only when a test steps the headless world, so what happens inside a call can be told from what
 * waits for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

namespace {

// Shared by all the components here, so that the order between different objects can be seen. It
// outlives a test, which is why the fixture empties it.
std::vector<std::string> g_calls;

// The id is read when a callback runs. Awake and OnEnable run inside AddComponent, so they log
// "probe" even if the test sets another id on the returned pointer; later callbacks log the new
// id.
class Probe : public Behaviour {
public:
    std::string id = "probe";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Makes another object from inside Update, to check when its Start runs.
class Spawner : public Behaviour {
public:
    Ref<Probe> spawned;
    void Update() override {
        // The reference holds once the object is made, so a single object is spawned however many
        // frames run.
        if (spawned) return;
        g_calls.push_back("spawner.Update");
        auto* p = GameObject::Create("late")->AddComponent<Probe>();
        p->id = "late";
        spawned = p;
    }
};

// The id is taken by value because the routine outlives the call that made it and reads the string
// again in every frame. The first entry is logged before the first wait, that is, inside
// StartCoroutine.
Routine LogEachFrame(std::string id) {
    for (;;) {
        g_calls.push_back(id + ".routine");
        co_await NextFrame{};
    }
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // A member, so each test gets a fresh world with no objects left from the one before.
    engine::testing::HeadlessWorld world;
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponent) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>();
    // Adding a component to an inactive object holds back even Awake, not just OnEnable.
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(LifecycleTest, FrameOrderIsStartUpdateRoutinesLateUpdate) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    p->StartCoroutine(LogEachFrame("probe"));
    // Drops Awake, OnEnable and the routine's first entry, all logged before any frame ran. Start
    // is still pending and so shows up in the step.
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"probe.Start", "probe.Update", "probe.routine", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsBeforeNextFrameRoutines) {
    GameObject* host = GameObject::Create("host");
    host->AddComponent<Spawner>();
    auto* p = host->AddComponent<Probe>();
    p->id = "host";
    // Frame 1: the spawner makes the object "late" from its Update.
    world.Step();
    g_calls.clear();
    p->StartCoroutine(LogEachFrame("host"));
    // The second clear removes the entry that StartCoroutine has just logged; otherwise
    // "host.routine" would stand first and the comparison below would say nothing about the frame.
    g_calls.clear();
    world.Step();
    // late was made in frame 1's Update; its Start comes first in frame 2, before any routine.
    ASSERT_GE(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[0], "late.Start");
    auto routine = std::find(g_calls.begin(), g_calls.end(), "host.routine");
    // Despite the variable's name this is the position of Update on the object called "late", not
    // of a LateUpdate call.
    auto lateUpdate = std::find(g_calls.begin(), g_calls.end(), "late.Update");
    EXPECT_LT(lateUpdate, routine);
}

TEST_F(LifecycleTest, DestroyRunsAtEndOfFrameAndRefReadsNullAfter) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref(p);
    Ref<GameObject> goRef(go);
    world.Step();
    g_calls.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // The doomed object still gets its Update and LateUpdate in this frame; only then come
    // OnDisable and OnDestroy. Start is absent because the earlier step already ran it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Update", "probe.LateUpdate", "probe.OnDisable",
                                                 "probe.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and passes it.
    world.StepSeconds(0.4);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateRunsCallbacksAtOnce) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("b", go->transform());
    child->AddComponent<Probe>()->id = "child";
    Ref<GameObject> childRef(child);
    g_calls.clear();
    // Destroying the parent takes the child along, and its callbacks have run by the time the call
    // returns, with no frame stepped.
    DestroyImmediate(go);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DisablingTheBehaviourStopsUpdatesNotRoutines) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    p->StartCoroutine(LogEachFrame("p"));
    world.Step();
    p->setEnabled(false);
    g_calls.clear();
    world.Step();
    // Update and LateUpdate stop with the component, but the routine goes on, since the object
    // itself is still active.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.routine"}));
    p->setEnabled(true);
    // Removes the OnEnable entry that enabling has just written.
    g_calls.clear();
    world.Step();
    // Start does not run a second time after the component is enabled again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"probe.Update", "p.routine", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateCopiesTreeAndAwakensBeforeReturning) {
    GameObject* original = GameObject::Create("orb");
    original->AddComponent<Probe>()->id = "orb";
    GameObject* child = GameObject::Create("inner", original->transform());
    child->transform()->setLocalPosition({1, 2, 3});
    g_calls.clear();
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "orb(Clone)");
    // The copy logs "orb" and not "probe", so the component's fields were copied before its Awake
    // ran.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"orb.Awake", "orb.OnEnable"}));
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->localPosition(), glm::vec3(1, 2, 3));
    // The copy owns a component of its own rather than sharing the original's.
    EXPECT_NE(copy->GetComponent<Probe>(), original->GetComponent<Probe>());
}

TEST_F(LifecycleTest, LookupsByNamePathTagAndType) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    leaf->setTag("Player");
    leaf->AddComponent<Probe>();
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf);
    // A bare name finds an object at any depth; a path spells out its parents.
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
    EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), leaf->GetComponent<Probe>());
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->transform());
    EXPECT_EQ(FindObjectOfType<Probe>(), leaf->GetComponent<Probe>());
    // Only the middle object is switched off, yet the leaf counts as inactive too, because an
    // inactive ancestor is enough. Plain lookups then miss it, and passing true includes it again.
    mid->SetActive(false);
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), leaf->GetComponent<Probe>());
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 1u);
}

TEST_F(LifecycleTest, SingleLoadKeepsOnlyThePersistentScene) {
    // The callback fills the scene as it loads, so each load of "One" makes a new "inOne".
    SceneManager::RegisterScene("One", [](Scene&) -> Result<void> {
        GameObject::Create("inOne");
        return {};
    });
    SceneManager::RegisterScene("Two", [](Scene&) -> Result<void> {
        GameObject::Create("inTwo");
        return {};
    });
    ASSERT_TRUE(SceneManager::LoadScene("One").ok());
    GameObject* keeper = GameObject::Create("keeper");
    // Takes the object out of scene "One"; otherwise the single load of "Two" would destroy it
    // along with "inOne".
    DontDestroyOnLoad(keeper);
    ASSERT_TRUE(SceneManager::LoadScene("Two").ok());
    EXPECT_EQ(GameObject::Find("inOne"), nullptr);
    EXPECT_NE(GameObject::Find("inTwo"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    ASSERT_TRUE(SceneManager::LoadScene("One", LoadSceneMode::Additive).ok());
    // "Two" and the added "One". The kept object's place is not counted, and an additive load
    // leaves the active scene as it was.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    EXPECT_FALSE(SceneManager::LoadScene("Missing").ok());
}

TEST_F(LifecycleTest, TransformWorldValuesFollowParents) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    parent->transform()->setLocalPosition({10, 0, 0});
    parent->transform()->setLocalScale({2, 2, 1});
    child->transform()->setLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: x is 10 + 2 * 1 = 12 and y is 0 + 2 * 1 = 2.
    EXPECT_EQ(child->transform()->position(), glm::vec3(12, 2, 0));
    // With true the world placement is kept, so the local values take over what the parent
    // contributed: the local scale goes from 1 to 2 in x and y.
    child->transform()->SetParent(nullptr, true);
    EXPECT_EQ(child->transform()->position(), glm::vec3(12, 2, 0));
    EXPECT_EQ(child->transform()->localScale(), glm::vec3(2, 2, 1));
    parent->transform()->setLocalEulerAngles({0, 0, -90});
    // Angles are read back in positive form, -90 as 270. The tolerance allows for rounding in the
    // conversion.
    EXPECT_NEAR(parent->transform()->localEulerAngles().z, 270.0f, 1e-3);
}

TEST_F(LifecycleTest, SiblingOrderCanBeChanged) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p->transform());
    GameObject* b = GameObject::Create("b", p->transform());
    // Moving b to the front pushes a from index 0 to 1.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
}

}  // namespace

namespace {

// Destroys another object from its own OnDestroy.
class Destroyer : public Behaviour {
public:
    std::string id;
    Ref<GameObject> victim;
    void OnDestroy() override {
        g_calls.push_back(id + ".OnDestroy");
        // The entry is logged before the victim goes, so the log shows the order in which the
        // callbacks were entered. The reference reads null if the victim is already gone.
        if (GameObject* v = victim.get()) DestroyImmediate(v);
    }
};

}  // namespace

TEST_F(LifecycleTest, InstantiateUnderItsOwnTreeCopiesTheTreeAsItWas) {
    GameObject* original = GameObject::Create("orb");
    GameObject* inner = GameObject::Create("inner", original->transform());
    // The new parent lies inside the tree being copied. If the copy were attached before the
    // children were walked, the walk would meet the copy itself.
    GameObject* copy = Instantiate(original, inner->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parentObject(), inner);
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "inner");
    EXPECT_EQ(copy->transform()->GetChild(0)->childCount(), 0) << "the copy holds no copy of itself";
}

TEST_F(LifecycleTest, EveryChildGetsOnDestroyWhenASiblingDestroysAnother) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent->transform());
    GameObject* b = GameObject::Create("b", parent->transform());
    GameObject* c = GameObject::Create("c", parent->transform());
    a->AddComponent<Destroyer>()->id = "a";
    auto* killer = b->AddComponent<Destroyer>();
    killer->id = "b";
    killer->victim = a;  // an earlier sibling, already past its OnDestroy
    c->AddComponent<Destroyer>()->id = "c";
    g_calls.clear();
    DestroyImmediate(parent);
    // Removing a from within b's callback neither skips c nor gives a second call to a.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDestroy", "b.OnDestroy", "c.OnDestroy"}));

    // And a later one: it gets its OnDestroy from its own destruction, once.
    GameObject* parent2 = GameObject::Create("parent2");
    GameObject* d = GameObject::Create("d", parent2->transform());
    GameObject* e = GameObject::Create("e", parent2->transform());
    GameObject* f = GameObject::Create("f", parent2->transform());
    auto* early = d->AddComponent<Destroyer>();
    early->id = "d";
    early->victim = e;
    e->AddComponent<Destroyer>()->id = "e";
    f->AddComponent<Destroyer>()->id = "f";
    g_calls.clear();
    DestroyImmediate(parent2);
    // d destroys e from inside its own callback, so e is logged there. The walk over the children
    // must then neither repeat e nor lose f.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnDestroy", "e.OnDestroy", "f.OnDestroy"}));
}

TEST_F(LifecycleTest, HooksAndHandedBackWorkSurviveAnyThrow) {
    int ran = 0;
    // An int is not a std::exception, so a handler for that type alone would let it through and
    // end the step early.
    world.world().AddFrameHook(FramePhase::Layout, [] { throw 42; });
    world.world().AddFrameHook(FramePhase::Layout, [&] { ++ran; }, 1);
    world.world().Post([] { throw std::runtime_error("posted"); });
    world.world().Post([] { throw 7; });
    world.world().Post([&] { ++ran; });
    world.Step();
    // One hook and one posted task, each queued behind something that throws.
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(world.log().Contains("Unknown exception in a frame hook"));
    EXPECT_TRUE(world.log().Contains("Unknown exception in work handed to the main thread"));
    // For a std::exception the log carries its own text.
    EXPECT_TRUE(world.log().Contains("posted"));
}
