/*
 * Pins down when a scene's reference to an item record is looked up: the scene loads first, the
 * database is handed over later, and the first read after that either finds the record or reports
 * it missing.
 */
#include <gtest/gtest.h>

#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "tests/session/Models/ContentFixture.h"

namespace vortest {
namespace {

/// A scene component naming an item record, as machine actions and scene objects do.
class ItemHolder : public engine::Behaviour {
public:
    // The registered type name and this field name together make up 'ItemHolder.item' in the error
    // text.
    static void Describe(engine::assets::TypeBuilder<ItemHolder>& t) { t.Field("item", &ItemHolder::item); }
    ContentRef<ItemModel> item;
};

TEST(ContentRefTest, SceneNamesResolveOnFirstReadAgainstTheHandedOverDatabase) {
    engine::testing::HeadlessWorld world;
    engine::assets::Register<ItemHolder>("ItemHolder");
    auto file = engine::assets::SceneFile::FromText(R"({"objects": [
        {"name": "Known", "components": [{"type": "ItemHolder", "item": "Item_Lantern"}]},
        {"name": "Board", "children": [{"name": "Unknown", "components": [{"type": "ItemHolder", "item": "Item_Lamp"}]}]},
        {"name": "None", "components": [{"type": "ItemHolder", "item": null}]}]})",
                                                    "Scenes/Refs.scene.json");
    ASSERT_TRUE(file.ok());
    engine::SceneManager::RegisterScene("Refs", engine::assets::MakeSceneBuilder(std::move(file).value()));
    ASSERT_TRUE(engine::SceneManager::LoadScene("Refs").ok());  // before the database
    auto holder = [](const char* path) { return engine::GameObject::Find(path)->GetComponent<ItemHolder>(); };

    EXPECT_EQ(holder("Known")->item.get(), nullptr);  // nothing handed over yet: tried again later
    VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(MakeDatabase(SampleDatabaseText())));
    EXPECT_EQ(holder("Known")->item->name(), "Item_Lantern");
    EXPECT_EQ(holder("None")->item.get(), nullptr);
    const std::string error = "Scenes/Refs.scene.json (object 'Board/Unknown', field 'ItemHolder.item'): unknown ItemModel 'Item_Lamp'";
    // The second read gives null again without logging again, so the error count below stays 1.
    // The early read of Known and the null reference of None add no error either.
    EXPECT_EQ(holder("Board/Unknown")->item.get(), nullptr);
    EXPECT_EQ(holder("Board/Unknown")->item.get(), nullptr);
    EXPECT_EQ(world.log().Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(world.log().Has(engine::LogType::Error, error));
    // The manager's state is static and this plain TEST has no fixture destructor to clear it, so
    // the database would otherwise outlast the test.
    VorDBManager::Reset();
}

}  // namespace
}  // namespace vortest
