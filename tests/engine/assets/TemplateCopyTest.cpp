// Copies of template files inside scene and template files: built in place, references inside and
// into the copy, a template copying another, and the faults (unknown path, missing template, loops).

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Files.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace assets_test {
namespace {

using engine::GameObject;
using engine::SceneManager;

// A crate whose door points inside itself; a shelf that copies a crate under one of its children.
constexpr const char* kCrate = R"({"objects": [{"name": "Crate", "components": [{"type": "Door", "lamp": "Crate/Lid"}],
  "children": [{"name": "Lid", "components": [{"type": "Lamp"}]}]}]})";
constexpr const char* kShelf = R"({"objects": [{"name": "Shelf",
  "components": [{"type": "Door", "label": "shelf", "lamp": "Shelf/Top/Box/Lid"}],
  "children": [{"name": "Top", "children": [{"template": "Crate", "name": "Box", "transform": {"position": [1, 2, 3]}}]}]}]})";

class TemplateCopyTest : public AssetsTest {
protected:
    void Write(const std::string& file, const std::string& text) {
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / file, text).ok());
    }
    void SetUp() override {
        AssetsTest::SetUp();
        engine::assets::Resources::SetRoot(dir.path());
        Write("Crate.template.json", kCrate);
        Write("Shelf.template.json", kShelf);
    }
    engine::testing::TempDir dir;
};

TEST_F(TemplateCopyTest, ACopyIsBuiltInPlaceAndTheSceneReachesInsideIt) {
    Write("Room.scene.json", R"({"objects": [
      {"name": "Hall", "components": [{"type": "Door", "lamp": "Store/Top/Box/Lid", "target": "Store"}]},
      {"template": "Shelf", "name": "Store", "active": false},
      {"template": "Shelf"}]})");
    auto loaded = SceneManager::LoadScene("Room");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;

    Door* hall = GameObject::Find("Hall")->GetComponent<Door>();
    GameObject* store = hall->target.get();  // inactive: found through the scene's reference
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->name(), "Store");
    EXPECT_FALSE(store->activeSelf());
    GameObject* box = store->transform()->Find("Top/Box")->gameObject();
    EXPECT_EQ(box->transform()->localPosition(), glm::vec3(1, 2, 3));
    GameObject* lid = box->transform()->Find("Lid")->gameObject();
    // The crate's own reference, the shelf's into its copy, and the scene's into both.
    EXPECT_EQ(box->GetComponent<Door>()->lamp.get(), lid->GetComponent<Lamp>());
    EXPECT_EQ(store->GetComponent<Door>()->lamp.get(), lid->GetComponent<Lamp>());
    EXPECT_EQ(hall->lamp.get(), lid->GetComponent<Lamp>());
    // Unnamed, the copy keeps the template root's name, without a clone suffix; copies are apart.
    GameObject* second = GameObject::Find("Shelf");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetComponent<Door>()->lamp.get(), lid->GetComponent<Lamp>());

    // Instantiated, a template with a copy inside it gives independent copies too.
    auto shelf = engine::assets::Resources::TryLoad<engine::assets::Template>("Shelf");
    ASSERT_TRUE(shelf.ok());
    auto made = engine::assets::InstantiateChecked(*shelf.value());
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.root->GetComponent<Door>()->lamp.get(),
              made.root->transform()->Find("Top/Box/Lid")->gameObject()->GetComponent<Lamp>());
}

struct CopyFault {
    const char* what;
    const char* scene;
    const char* expected;  ///< the exact error
};

const CopyFault kFaults[] = {
    {"an unknown path into the copy",
     R"({"objects": [{"name": "Hall", "components": [{"type": "Door", "lamp": "Store/Top/Nope"}]},
                     {"template": "Shelf", "name": "Store"}]})",
     "Room.scene.json (object 'Hall', field 'Door.lamp'): unresolved reference 'Store/Top/Nope'"},
    {"a missing template",
     R"({"objects": [{"name": "Hall"}, {"template": "Nowhere", "name": "Store"}]})",
     "Room.scene.json (object 'Store', field 'template'): no template 'Nowhere': no resource 'Nowhere' (as .template.json)"},
    {"a template that copies itself",
     R"({"objects": [{"name": "Hall"}, {"template": "Self", "name": "Store"}]})",
     "Self.template.json (object 'Self/Self', field 'template'): the template 'Self.template.json' copies itself: "
     "Self.template.json -> Self.template.json"},
    {"two templates that copy each other",
     R"({"objects": [{"name": "Hall"}, {"template": "Ping", "name": "Store"}]})",
     "Pong.template.json (object 'Pong/Ping', field 'template'): the template 'Ping.template.json' copies itself: "
     "Ping.template.json -> Pong.template.json -> Ping.template.json"},
    {"an entry with components",
     R"({"objects": [{"name": "Hall"}, {"template": "Crate", "name": "Store", "components": []}]})",
     "Room.scene.json (object 'Store', field 'components'): unknown field (a template copy takes name, tag, layer, "
     "active and transform)"},
};

TEST_F(TemplateCopyTest, EachFaultIsALoadErrorNamingFileObjectAndField) {
    Write("Self.template.json", R"({"objects": [{"name": "Self", "children": [{"template": "Self"}]}]})");
    Write("Ping.template.json", R"({"objects": [{"name": "Ping", "children": [{"template": "Pong"}]}]})");
    Write("Pong.template.json", R"({"objects": [{"name": "Pong", "children": [{"template": "Ping"}]}]})");
    for (const CopyFault& c : kFaults) {
        SCOPED_TRACE(c.what);
        Write("Room.scene.json", c.scene);
        world.log().Clear();
        auto result = SceneManager::LoadScene("Room");
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(world.log().Has(engine::LogType::Error, c.expected));
        if (!world.log().Has(engine::LogType::Error, c.expected))
            for (auto& e : world.log().entries()) ADD_FAILURE() << "logged: " << e.message;
        // The rest of the scene loads, and the entry's object stands.
        EXPECT_NE(GameObject::Find("Hall"), nullptr);
        EXPECT_NE(GameObject::Find("Store"), nullptr);
    }
}

}  // namespace
}  // namespace assets_test
