// Broken scene files: each error names the file, the object and the field, the rest still loads,
// and the load reports failure.

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Files.h"
#include "engine/core/Scene.h"

namespace assets_test {
namespace {

using engine::GameObject;
using engine::SceneManager;

// One row of the fault table. The scene text must hold a single fault, because the test counts the
// errors and accepts exactly one for each row.
struct BrokenCase {
    const char* what;
    const char* file;      ///< the scene; every case has object "A" with a Door labelled "ok" besides the fault
    const char* expected;  ///< the exact error
};

// The messages show how a fault is located. The object is given by its path from the root, as in
// 'A/B', and the field by component type and member, as in 'Door.speed'. A fault in naming the
// component's type is given by position instead, as in 'components[0]'. Indices count from zero:
// of the parts with weights 1 and "heavy" the second is wrong, so the field is
// 'Door.parts[1].weight'.
const BrokenCase kCases[] = {
    {"unknown component type",
     R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Door", "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'components[0]'): unknown component type 'Nope'"},
    {"not a component type",
     R"({"objects": [{"name": "A", "components": [{"type": "Settings"}, {"type": "Door", "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'components[0]'): 'Settings' is not a component type"},
    {"component without a type",
     R"({"objects": [{"name": "A", "components": [{"speed": 1}, {"type": "Door", "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'components[0]'): a component needs a \"type\""},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "sped": 3, "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'Door.sped'): unknown field"},
    {"wrong value type",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "speed": "fast", "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'Door.speed'): expected float, got string"},
    {"a fraction for an integer",
     R"({"objects": [{"name": "A", "layer": 2.5, "components": [{"type": "Door", "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'layer'): expected int, got number"},
    {"wrong type inside a list of structs",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": "ok",
         "parts": [{"weight": 1}, {"weight": "heavy"}]}]}]})",
     "Broken.scene.json (object 'A', field 'Door.parts[1].weight'): expected int, got string"},
    {"unresolved reference",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}],
         "components": [{"type": "Door", "label": "ok", "target": "A/Missing"}]}]})",
     "Broken.scene.json (object 'A', field 'Door.target'): unresolved reference 'A/Missing'"},
    {"reference to an object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": "ok", "lamp": "A"}]}]})",
     "Broken.scene.json (object 'A', field 'Door.lamp'): unresolved reference 'A': it has no Lamp component"},
    {"unknown enumeration name",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": "ok", "mode": "Ajar"}]}]})",
     "Broken.scene.json (object 'A', field 'Door.mode'): unknown name 'Ajar' for DoorMode"},
    {"method that is not registered",
     R"({"objects": [{"name": "A", "components": [{"type": "Lamp"}, {"type": "Door", "label": "ok",
         "onOpened": [{"object": "A", "component": "Lamp", "method": "Explode"}]}]}]})",
     "Broken.scene.json (object 'A', field 'Door.onOpened[0]'): method 'Explode' is not registered for Lamp"},
    {"method whose parameters do not fit the event",
     R"({"objects": [{"name": "A", "components": [{"type": "Lamp"}, {"type": "Door", "label": "ok",
         "onOpened": [{"object": "A", "component": "Lamp", "method": "SetLevel"}]}]}]})",
     "Broken.scene.json (object 'A', field 'Door.onOpened[0]'): method 'SetLevel' of Lamp takes (int), but the "
     "event gives ()"},
    {"binding to an object without the component",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": "ok",
         "onOpened": [{"object": "A", "component": "Lamp", "method": "TurnOn"}]}]}]})",
     "Broken.scene.json (object 'A', field 'Door.onOpened[0]'): unresolved reference 'A': it has no Lamp component"},
    {"enabled on a component that is not a behaviour",
     R"({"objects": [{"name": "A", "components": [{"type": "Counter", "enabled": false}, {"type": "Door", "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'Counter.enabled'): unknown field"},
    {"unknown object member",
     R"({"objects": [{"name": "A", "colour": "red", "components": [{"type": "Door", "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'colour'): unknown field"},
    {"unknown transform member",
     R"({"objects": [{"name": "A", "transform": {"pos": [1, 2, 3]}, "components": [{"type": "Door", "label": "ok"}]}]})",
     "Broken.scene.json (object 'A', field 'transform.pos'): unknown field"},
    {"vector of the wrong length",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": "ok", "offset": [1, 2]}]}]})",
     "Broken.scene.json (object 'A', field 'Door.offset'): expected Vector3 as 3 numbers, got 2"},
    {"error in a child names the child's path",
     R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": "ok"}],
         "children": [{"name": "B", "components": [{"type": "Lamp", "brightness": true}]}]}]})",
     "Broken.scene.json (object 'A/B', field 'Lamp.brightness'): expected float, got bool"},
};

// Gives each test a temporary folder to serve as the resource root, so the broken files stay apart
// from the shared test data.
class BrokenFilesTest : public AssetsTest {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    engine::testing::TempDir dir;
};

TEST_F(BrokenFilesTest, EachFaultGivesItsErrorAndTheRestLoads) {
    // Has to come before the loads, since scene names are looked up under the resource root.
    engine::assets::Resources::SetRoot(dir.path());
    for (const BrokenCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, which is why all the expected messages start with
        // the same name. A failed write ends the test, as the load would otherwise read the text
        // of the previous case.
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Broken.scene.json", c.file).ok());
        // Without this the count below would include the errors of earlier cases.
        world.log().Clear();

        auto result = SceneManager::LoadScene("Broken");
        // The result is a failure even though the objects are built, so a caller can't take it to
        // mean that the scene is empty.
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(world.log().Has(engine::LogType::Error, c.expected));
        auto errors = world.log().entries();
        std::size_t own = 0;
        // rfind with position 0 can match only at the very start, so it works as a prefix test;
        // the comparison adds 1 for a match and 0 otherwise. Messages with another prefix are not
        // counted.
        for (auto& e : errors) own += e.message.rfind("Broken.scene.json", 0) == 0;
        // Besides a missing error, this catches a fault that is reported twice or sets off a
        // second error further on.
        EXPECT_EQ(own, 1u) << "each case has exactly one fault";
        // Prints what was really logged when the exact text is absent, so a changed wording can be
        // read from the test output.
        if (!world.log().Has(engine::LogType::Error, c.expected))
            for (auto& e : errors) ADD_FAILURE() << "logged: " << e.message;

        GameObject* a = GameObject::Find("A");
        // Asserts rather than expects, because the next lines use the pointer.
        ASSERT_NE(a, nullptr);
        Door* door = a->GetComponent<Door>();
        ASSERT_NE(door, nullptr);
        // In several cases the Door, or its label, is written after the fault, so finding "ok"
        // shows that the reader went on past it instead of stopping there.
        EXPECT_EQ(door->label, "ok");
    }
}

// Covers faults of the file as a whole. Unlike a bad field, they leave nothing to build from.
TEST_F(BrokenFilesTest, AnUnreadableFileBuildsNothingAndFails) {
    engine::assets::Resources::SetRoot(dir.path());
    // The text breaks off inside object A, so it is not valid JSON even though the name "A" can
    // already be read.
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Torn.scene.json", R"({"objects": [{"name": "A",)").ok());
    auto result = SceneManager::LoadScene("Torn");
    ASSERT_FALSE(result.ok());
    // Compares only the start of the message, up to the line number; the rest may vary without
    // failing the test. The full text is printed on a mismatch.
    EXPECT_EQ(result.error().message.rfind("Torn.scene.json: parse error at line 1", 0), 0u) << result.error().message;
    // Object A stands before the break, so this would fail if objects were built while the text
    // was still being read.
    EXPECT_EQ(GameObject::Find("A"), nullptr);

    // Nesting is bounded (files also come from downloads; building recurses on it).
    std::string deep = R"({"objects": [{"name": "A", "components": [{"type": "Door", "codes": )";
    // The 600 lists lie inside five outer levels (file object, object list, A, component list,
    // Door), which makes 605 and exceeds the limit of 512. The brackets are balanced, so depth is
    // the only reason to refuse the file.
    deep += std::string(600, '[') + std::string(600, ']') + "}]}]}";
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Deep.scene.json", deep).ok());
    auto tooDeep = SceneManager::LoadScene("Deep");
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_EQ(tooDeep.error().message, "Deep.scene.json: nesting deeper than 512 levels");

    // Valid JSON with the wrong outermost type: it parses, and is then refused because there is no
    // member list to look for "objects" in.
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Flat.scene.json", R"([1, 2])").ok());
    world.log().Clear();
    EXPECT_FALSE(SceneManager::LoadScene("Flat").ok());
    // This case reads the message from the log instead of the result, hence the clearing just
    // before the load.
    EXPECT_TRUE(world.log().Has(engine::LogType::Error,
                                "Flat.scene.json: expected an object with an \"objects\" list, got array"));
}

// A template with a second root still gives an object: the first root is built, the other is left
// out and the error says so.
TEST_F(BrokenFilesTest, ATemplateHoldsOneRoot) {
    engine::assets::Resources::SetRoot(dir.path());
    ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Pair.template.json",
                                               R"({"objects": [{"name": "A"}, {"name": "B"}]})")
                    .ok());
    auto pair = engine::assets::Resources::TryLoad<engine::assets::Template>("Pair");
    // Loading succeeds with two roots in the file; the number of roots is reported only when the
    // template is instantiated.
    ASSERT_TRUE(pair.ok());
    auto result = engine::assets::InstantiateChecked(*pair.value());
    // The result carries a root and errors side by side, so a root that isn't null does not mean
    // that there were no errors.
    ASSERT_NE(result.root, nullptr);
    EXPECT_EQ(result.root->name(), "A(Clone)");
    // Must hold before the first error is read by index.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].ToString(), "Pair.template.json: a template holds one root object; this file has 2");
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

}  // namespace
}  // namespace assets_test
