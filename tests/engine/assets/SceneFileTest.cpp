// Scene files: building, references, bindings, structs, resource references; templates; copies.

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace assets_test {
namespace {

using engine::GameObject;
using engine::SceneManager;

class SceneFileTest : public AssetsTest {};

// Walks through one scene file that uses each kind of value. The later parts depend on the earlier
// ones, as the event counts start from lamps that nothing has lit yet.
TEST_F(SceneFileTest, BuildsTheHallWithItsFieldsReferencesAndBindings) {
    auto loaded = SceneManager::LoadScene("Hall");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    // Faulty fields are logged while the rest loads, so an empty error log is needed before the
    // values below mean anything.
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);

    GameObject* hall = GameObject::Find("Hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->tag(), "Room");
    EXPECT_EQ(hall->layer(), 3);
    EXPECT_EQ(hall->transform()->localPosition(), glm::vec3(1, 2, 3));
    // Compared with a tolerance, because angles are rounded when they are converted to a rotation
    // and back.
    EXPECT_NEAR(hall->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(hall->transform()->localScale(), glm::vec3(2));
    ASSERT_EQ(hall->transform()->childCount(), 2);
    EXPECT_EQ(hall->transform()->GetChild(0)->name(), "Hinge");
    GameObject* lampObject = hall->transform()->Find("Ceiling/Lamp")->gameObject();
    Lamp* lamp = lampObject->GetComponent<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);
    // Exactly one Awake: none would mean that the lamp was never started, two that building it
    // started it twice.
    EXPECT_EQ(lamp->awakened, 1);
    EXPECT_EQ(hall->GetComponent<Counter>()->count, 7);
    EXPECT_EQ(hall->components()[1]->TypeName(), "Door");

    // Plain values.
    Door* door = hall->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->speed, 2.5f);
    EXPECT_EQ(door->mode, DoorMode::Locked);
    EXPECT_EQ(door->label, "front");
    EXPECT_EQ(door->offset, glm::vec3(1, 2, 3));
    // glm::quat takes w first, so these numbers are the identity rotation.
    EXPECT_EQ(door->tilt, glm::quat(1, 0, 0, 0));
    // The alpha is 128 of 255, about 0.502, and not exactly one half.
    EXPECT_EQ(door->color, engine::Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(door->frame, engine::Rect(0, 0, 10, 20));
    EXPECT_EQ(door->codes, (std::vector<int>{4, 2, 7}));
    EXPECT_TRUE(door->isOpen());  // through a property

    // References, forward ones included, were set before Awake.
    GameObject* garden = SceneManager::GetActiveScene()->GetRootGameObjects()[1];
    EXPECT_EQ(door->lamp.get(), lamp);
    // The door notes in its own Awake whether its lamp was set, so this checks the order of
    // building, which the finished object can't show any more.
    EXPECT_TRUE(door->lampSetAtAwake);
    // The garden is the second root, after the hall that refers to it, so the reference can be
    // resolved only once all the objects exist.
    EXPECT_EQ(door->target.get(), garden);
    EXPECT_EQ(door->hinge.get(), hall->transform()->GetChild(0));

    // A list of nested structs.
    ASSERT_EQ(door->parts.size(), 2u);
    EXPECT_EQ(door->parts[0].name, "panel");
    EXPECT_EQ(door->parts[0].weight, 3);
    EXPECT_EQ(door->parts[0].tint, engine::Color(1, 0, 0, 1));
    // A reference that isn't set reads as null and logs no error; the second part shows one that
    // is set.
    EXPECT_EQ(door->parts[0].target.get(), nullptr);
    EXPECT_EQ(door->parts[1].target.get(), garden);

    // The inactive object's lamp is built but asleep.
    Lamp* gardenLamp = garden->GetComponent<Lamp>();
    EXPECT_FALSE(garden->activeSelf());
    EXPECT_FALSE(gardenLamp->enabled());
    // The inactive object is complete and can be referred to, but its Awake has not run.
    EXPECT_EQ(gardenLamp->awakened, 0);

    // Event bindings call the registered methods when raised, in file order.
    door->Open();
    EXPECT_EQ(lamp->lit, 1);
    // A binding reaches the lamp of the inactive object too; being asleep does not keep its method
    // from being called.
    EXPECT_EQ(gardenLamp->lit, 1);
    int heard = 0;
    // A listener added in code joins the ones bound in the file and does not replace them.
    door->onLevel.Add([&](int level) { heard = level; });
    door->onLevel.Invoke(9);
    EXPECT_EQ(lamp->lastLevel, 9);
    // The count was 1 after Open, and the event with the level adds 1 through the binding that
    // ignores its argument.
    EXPECT_EQ(lamp->lit, 2);  // a method without parameters may listen to an event with some
    EXPECT_EQ(heard, 9);

    // Resource references load on first use.
    EXPECT_FALSE(door->note.IsLoaded());
    ASSERT_NE(door->note.Get(), nullptr);
    EXPECT_EQ(door->note->text(), "A note on the door.\n");
    ASSERT_NE(door->settings.Get(), nullptr);
    EXPECT_EQ(door->settings->title, "The Hall");
}

TEST_F(SceneFileTest, ABindingToADestroyedComponentIsSkipped) {
    ASSERT_TRUE(SceneManager::LoadScene("Hall").ok());
    Door* door = GameObject::Find("Hall")->GetComponent<Door>();
    // Taken only to reach the lamp's object; the pointer dangles after the next line and must not
    // be used again.
    Lamp* lamp = door->lamp.get();
    // Destroys at once, so Open meets a binding whose target is gone without a frame in between
    // that could tidy it up.
    engine::DestroyImmediate(lamp->gameObject());
    door->Open();  // the garden lamp still hears it
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects()[1]->GetComponent<Lamp>()->lit, 1);
    // The reference turns to null when its target is destroyed, so holders can test it safely
    // instead of keeping an old pointer.
    EXPECT_EQ(door->lamp.get(), nullptr);
}

TEST_F(SceneFileTest, ScenesLoadByNameByPathAndAdditively) {
    EXPECT_TRUE(SceneManager::CanLoad("Hall"));
    EXPECT_TRUE(SceneManager::CanLoad("Scenes/Hall"));
    EXPECT_FALSE(SceneManager::CanLoad("Cellar"));
    // Scene paths are held to the resource folder as well: one that climbs out of it can't be
    // loaded, even though its last parts name a real scene.
    EXPECT_FALSE(SceneManager::CanLoad("../data/Scenes/Hall"));
    ASSERT_TRUE(SceneManager::LoadScene("Hall").ok());
    // Without the additive mode this load would replace the first scene, and there would be one
    // scene and one door to compare.
    ASSERT_TRUE(SceneManager::LoadScene("Scenes/Hall", engine::LoadSceneMode::Additive).ok());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(engine::FindObjectsOfType<Door>().size(), 2u);
    // Each scene's references point into its own objects.
    auto doors = engine::FindObjectsOfType<Door>();
    // Both scenes come from one file and use the same object names, so a lookup across all scenes
    // could give both doors the same lamp.
    EXPECT_NE(doors[0]->lamp.get(), doors[1]->lamp.get());
    EXPECT_EQ(doors[1]->lamp->gameObject()->scene(), SceneManager::GetSceneAt(1));
}

// Takes the operation by value, so the suspended routine keeps it alive. The frame pointer is not
// owned and must outlive the routine.
engine::Routine AwaitOperation(engine::AsyncOperationPtr op, int* resumedAtFrame) {
    co_await op;
    *resumedAtFrame = static_cast<int>(engine::Time::frameCount());
}

TEST_F(SceneFileTest, AsyncLoadReportsProgressAndIsAwaitedByARoutine) {
    GameObject* host = GameObject::Create("Host");
    auto* runner = host->AddComponent<Lamp>();
    // The load replaces the active scene. This keeps the host, and with it the waiting routine,
    // from being taken away with the old one.
    engine::DontDestroyOnLoad(host);

    auto op = SceneManager::LoadSceneAsync("Hall");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 1.0f);
    // No frame has a negative number, so -1 stands for a routine that has not resumed yet.
    int resumedAt = -1;
    runner->StartCoroutine(AwaitOperation(op, &resumedAt));
    EXPECT_EQ(resumedAt, -1);
    EXPECT_EQ(GameObject::Find("Hall"), nullptr);  // nothing is built before a frame runs

    ASSERT_TRUE(StepUntil([&] { return resumedAt >= 0; }));
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    ASSERT_NE(GameObject::Find("Hall"), nullptr);
    // Checked after the routine has resumed, so whoever awaits the load can rely on the scene
    // being built and active.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hall");
    EXPECT_TRUE(GameObject::Find("Hall")->GetComponent<Door>()->lampSetAtAwake);
}

TEST_F(SceneFileTest, AHeldAsyncLoadStopsShortOfBuildingItsSceneUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("Hall");
    ASSERT_NE(op, nullptr);
    // Set before the first frame runs, so the load can't have built the scene already.
    op->setAllowSceneActivation(false);
    // Progress rises to 0.9 for reading and parsing; the last tenth is the activation, so waiting
    // for 1.0 while held would never end.
    ASSERT_TRUE(StepUntil([&] { return op->progress() >= 0.9f; })) << "read and parsed while held";
    // Five more frames show that the load really waits and isn't merely a frame late.
    world.Step(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(GameObject::Find("Hall"), nullptr);
    op->setAllowSceneActivation(true);
    ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
    EXPECT_NE(GameObject::Find("Hall"), nullptr);
}

TEST_F(SceneFileTest, TemplateInstantiatedTwiceGivesIndependentCopies) {
    auto crate = engine::assets::Resources::TryLoad<engine::assets::Template>("Templates/Crate");
    ASSERT_TRUE(crate.ok()) << crate.error().message;
    GameObject* parent = GameObject::Create("Shelf");

    // With a parent, the copy keeps the position stored in the template as its local one. The
    // overload used next takes a world position instead and makes a copy without a parent.
    GameObject* a = engine::Instantiate(*crate.value(), parent->transform());
    GameObject* b = engine::Instantiate(*crate.value(), glm::vec3(7, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), glm::vec3(0, 0, 5));
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->position(), glm::vec3(7, 0, 0));

    Door* da = a->GetComponent<Door>();
    Door* db = b->GetComponent<Door>();
    EXPECT_TRUE(da->lampSetAtAwake);
    // Each copy's references lead to its own children, not to those of the template or of the
    // other copy.
    EXPECT_EQ(da->hinge.get(), a->transform()->GetChild(0));
    EXPECT_EQ(db->hinge.get(), b->transform()->GetChild(0));
    // Changes one copy's list to show that the other still holds the template's values, 1 and 2.
    da->codes.push_back(99);
    EXPECT_EQ(db->codes, (std::vector<int>{1, 2}));
    // Opening the second crate must light only its own lamp, so the event bindings are separate
    // for each copy as well.
    db->Open();
    EXPECT_EQ(db->lamp->lit, 1);
    EXPECT_EQ(da->lamp->lit, 0);

    auto checked = engine::assets::InstantiateChecked(*crate.value());
    EXPECT_TRUE(checked.ok());
    // Cached: loading again gives the same parsed file.
    EXPECT_EQ(engine::assets::Resources::Load<engine::assets::Template>("Templates/Crate").get(), crate.value().get());
}

TEST_F(SceneFileTest, CopyingALiveObjectPointsReferencesInsideTheCopyAtTheCopies) {
    ASSERT_TRUE(SceneManager::LoadScene("Hall").ok());
    GameObject* hall = GameObject::Find("Hall");
    // Copies the live object as it stands, without going back to the scene file.
    GameObject* copy = engine::Instantiate(hall);
    ASSERT_NE(copy, nullptr);
    Door* original = hall->GetComponent<Door>();
    Door* door = copy->GetComponent<Door>();
    // Finds the lamp by its path below the copy and not through the door, so the next check
    // compares two independent ways to it.
    Lamp* copiedLamp = copy->transform()->Find("Ceiling/Lamp")->gameObject()->GetComponent<Lamp>();

    EXPECT_EQ(door->lamp.get(), copiedLamp);
    EXPECT_EQ(door->hinge.get(), copy->transform()->GetChild(0));
    EXPECT_EQ(door->target.get(), original->target.get());  // outside the copied tree: unchanged
    // References inside nested structs in a list follow the same rule: the target lies outside the
    // copied tree, so both doors share it.
    EXPECT_EQ(door->parts[1].target.get(), original->target.get());
    EXPECT_EQ(door->label, "front");

    door->Open();  // the binding follows the copy; the garden lamp is shared
    // Open was called on the copy alone, so its own lamp and the shared garden lamp count 1, while
    // the original's lamp stays at 0.
    EXPECT_EQ(copiedLamp->lit, 1);
    EXPECT_EQ(original->lamp->lit, 0);
    EXPECT_EQ(original->target->GetComponent<Lamp>()->lit, 1);
}

}  // namespace
}  // namespace assets_test
