/*
 * Exercises two component base classes reached through static calls: a singleton, where a second
 * copy removes itself and leaves the first published, and a manager, whose list operations have no
 * effect until a manager component exists. Small subclasses record which hooks ran, and the tests
 * compare those records. Controller's counters are static and outlive a world, so its test resets
 * the shutdown count first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Tools/Manager.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace {

class Controller : public SingletonBehaviour<Controller> {
public:
    // Starts as true, so that reading false later proves that Initialize ran and that the instance
    // is published only after it.
    static inline bool existsDuringInit = true;
    static inline int shutdowns = 0;
    static Controller* Published() { return s_instance.get(); }
    int starts = 0, updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }

protected:
    void Initialize() override { existsDuringInit = InstanceExists(); }
    void Shutdown() override {
        ++shutdowns;
        SingletonBehaviour::Shutdown();
    }
};

class Item : public engine::Behaviour {};

class ItemManager : public Manager<Item> {
public:
    std::vector<std::string> hooks;

protected:
    void OnItemAdded(Item*) override { hooks.push_back("added"); }
    // The item is null when null was passed in or when a listed item has since been destroyed, so
    // the record tells these cases from a live item.
    void OnItemRemoved(Item* item, bool destroy) override {
        hooks.push_back(std::string("removed") + (item ? "" : " null") + (destroy ? " destroy" : ""));
    }
    void OnEmpty() override { hooks.push_back("empty"); }
};

TEST(SingletonTest, SecondInstanceRemovesOnlyItsOwnComponent) {
    engine::testing::HeadlessWorld world;
    Controller::shutdowns = 0;
    auto* first = engine::GameObject::Create("first")->AddComponent<Controller>();
    EXPECT_FALSE(Controller::existsDuringInit);
    EXPECT_TRUE(Controller::InstanceExists());
    engine::GameObject* other = engine::GameObject::Create("second");
    other->AddComponent<Item>();
    // Held as a Ref so that the removal shows as null; a raw pointer would dangle.
    engine::Ref<Controller> dup(other->AddComponent<Controller>());
    int dupStarts = -1, dupUpdates = -1;
    struct Spy : engine::Behaviour {
        std::function<void()> onLateUpdate;
        void LateUpdate() override { onLateUpdate(); }
    };
    // LateUpdate comes after Start and Update in the same frame, while the duplicate is still
    // alive. The counts begin at -1, so a 0 proves that the spy saw it and that neither method had
    // run.
    other->AddComponent<Spy>()->onLateUpdate = [&] {
        if (dup) dupStarts = dup->starts, dupUpdates = dup->updates;
    };
    world.Step();
    EXPECT_EQ(dupStarts, 0) << "a duplicate never starts";
    EXPECT_EQ(dupUpdates, 0);
    EXPECT_EQ(first->starts, 1);
    EXPECT_FALSE(dup);
    EXPECT_NE(other->GetComponent<Item>(), nullptr);
    EXPECT_EQ(Controller::Published(), first);
    EXPECT_EQ(Controller::shutdowns, 1);  // the duplicate still shuts down
    engine::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(Controller::InstanceExists());
    auto* again = engine::GameObject::Create("again")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Published(), again);
}

TEST(ManagerTest, StaticOperationsAndHooks) {
    engine::testing::HeadlessWorld world;
    Item* loose = engine::GameObject::Create("loose")->AddComponent<Item>();
    ItemManager::AddItem(loose);  // no manager yet: dropped
    EXPECT_EQ(ItemManager::Count(), 0);
    EXPECT_FALSE(ItemManager::FindItems(nullptr).has_value());
    EXPECT_EQ(ItemManager::IndexOf(loose), -1);

    auto* m = engine::GameObject::Create("manager")->AddComponent<ItemManager>();
    Item* a = engine::GameObject::Create("a")->AddComponent<Item>();
    ItemManager::AddItem(a);
    ItemManager::AddItem(a);
    ItemManager::AddItem(loose);
    EXPECT_EQ(ItemManager::Count(), 3);
    ItemManager::RemoveItem(a);  // one of the two entries
    EXPECT_EQ(ItemManager::IndexOf(a), 0);
    ItemManager::RemoveItem(nullptr);  // not registered: the hook still runs
    EXPECT_EQ(ItemManager::FindItem(nullptr), a);
    EXPECT_EQ(ItemManager::FindItems([&](Item* i) { return i == loose; })->size(), 1u);
    // The list is now a, loose, so 2 is the first index past the end.
    EXPECT_EQ(ItemManager::GetItemAtIndex(2), nullptr);
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "Invalid index: 2"));
    EXPECT_EQ(ItemManager::GetItemAtIndex(-1), nullptr);
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, "Invalid index: -1"));
    engine::DestroyImmediate(loose->gameObject());
    EXPECT_EQ(ItemManager::FindItems(nullptr)->size(), 1u);  // a destroyed item reads null and never matches
    ItemManager::RemoveAll(true);
    ItemManager::RemoveAll();
    // RemoveAll(true) reports a, then the destroyed loose as null, then empty; the second call has
    // nothing to remove and still reports empty. The add made before the manager existed left no
    // entry.
    EXPECT_EQ(m->hooks, (std::vector<std::string>{"added", "added", "added", "removed", "removed null",
                                                  "removed destroy", "removed null destroy", "empty", "empty"}));
    engine::DestroyImmediate(m->gameObject());
    EXPECT_EQ(ItemManager::Count(), 0);
}

}  // namespace
