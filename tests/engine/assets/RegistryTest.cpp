// Registration: names, descriptions taken over from a base, namespace-scope registration and the
// errors of registering twice.

#include <gtest/gtest.h>

#include "TestTypes.h"

namespace assets_test {
namespace {

using engine::assets::Registry;

/// Takes over the door's fields and methods and adds one of its own.
class SlidingDoor : public Door {
public:
    // Base<Door>() brings in what Door describes, so a file may set speed or lamp on a SlidingDoor
    // and bind its Open; only travel has to be added here.
    static void Describe(TypeBuilder<SlidingDoor>& t) { t.Base<Door>().Field("travel", &SlidingDoor::travel); }
    float travel = 0.0f;
};

class Marker : public engine::Component {};
// Registers the type from the constructor of a namespace-scope constant, so it happens during
// static initialization, before a test body looks up the name. Marker declares no Describe of its
// own.
const engine::assets::Registration<Marker> kMarker{"Marker"};

class RegistryTest : public AssetsTest {};

TEST_F(RegistryTest, RegisteredTypesAreFoundByNameWithTheirDescriptions) {
    const auto* door = Registry::Find("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->category(), engine::assets::TypeCategory::Component);
    // Type names are put together from their parts: a list names its element by the qualified C++
    // name, a reference names the component it accepts.
    EXPECT_EQ(door->FindField("parts")->typeName, "list of assets_test::Part");
    EXPECT_EQ(door->FindField("lamp")->typeName, "Ref<Lamp>");
    EXPECT_NE(door->FindMethod("Open"), nullptr);
    EXPECT_EQ(Registry::Find("Lamp")->FindMethod("SetLevel")->signature, "(int)");
    EXPECT_EQ(Registry::Find("Settings")->category(), engine::assets::TypeCategory::DataAsset);
    // Of<Part>() reaches the description through the C++ type, which works without a registered
    // name; the lookup by name below finds nothing.
    EXPECT_EQ(Registry::Of<Part>().category(), engine::assets::TypeCategory::Struct);
    EXPECT_EQ(Registry::Find("Part"), nullptr);  // described, never registered
    EXPECT_NE(Registry::Find("Marker"), nullptr);
    // Looking up by C++ type gives the same description object as looking up by name, not an equal
    // copy.
    EXPECT_EQ(Registry::FindType(typeid(Door)), door);
    EXPECT_EQ(engine::GameObject::Create("x")->AddComponent<Door>()->TypeName(), "Door");
}

TEST_F(RegistryTest, RegisteringAgainIsHarmlessAndClashesAreRefused) {
    // The same type under the same name is accepted silently. The two calls after it each break
    // one half of that pair: a taken name for another type, then a second name for a known type.
    engine::assets::Register<Lamp>("Lamp");
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
    engine::assets::Register<Counter>("Lamp");
    EXPECT_TRUE(world.log().Has(engine::LogType::Error,
                                "Type name 'Lamp' is already registered for assets_test::Lamp; not registering it again"));
    engine::assets::Register<Lamp>("Light");
    EXPECT_TRUE(world.log().Has(engine::LogType::Error,
                                "Type Lamp is already registered; not registering it again as 'Light'"));
    // The first registration survives both refusals: "Lamp" still means Lamp, not Counter.
    EXPECT_EQ(Registry::Find("Lamp")->type(), std::type_index(typeid(Lamp)));
    EXPECT_EQ(Registry::Find("Light"), nullptr);
}

TEST_F(RegistryTest, ADerivedTypeReadsItsBaseFieldsAndBindsItsBaseMethods) {
    // Must come before the template is instantiated, because the file names the component by this
    // string.
    engine::assets::Register<SlidingDoor>("SlidingDoor");
    auto parsed = engine::assets::Template::FromText(R"({
      "objects": [{"name": "S", "components": [
        {"type": "SlidingDoor", "speed": 3, "travel": 1.5, "lamp": "S",
         "onOpened": [{"object": "S", "component": "Lamp", "method": "TurnOn"}]},
        {"type": "Lamp"},
        {"type": "Door", "onOpened": [{"object": "S", "component": "SlidingDoor", "method": "Open"}]}
      ]}]})", "Slide.template.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    auto built = engine::assets::InstantiateChecked(*parsed.value());
    ASSERT_TRUE(built.ok()) << engine::assets::Summarize(built.errors);
    auto* sliding = built.root->GetComponent<SlidingDoor>();
    EXPECT_FLOAT_EQ(sliding->speed, 3.0f);
    EXPECT_FLOAT_EQ(sliding->travel, 1.5f);
    EXPECT_EQ(sliding->TypeName(), "SlidingDoor");
    // GetComponent<Door> finds the sliding door first: bind by the exact component list instead.
    Door* plain = dynamic_cast<Door*>(built.root->components()[3].get());
    // The plain door is the third component in the file but has index 3, so one component that the
    // file doesn't list comes before them. A null here means that the order has changed.
    ASSERT_NE(plain, nullptr);
    plain->Open();  // -> SlidingDoor.Open -> Lamp.TurnOn
    // One count shows that the whole chain ran: the event of the plain door called a method that
    // SlidingDoor has only through its base.
    EXPECT_EQ(built.root->GetComponent<Lamp>()->lit, 1);
}

}  // namespace
}  // namespace assets_test
