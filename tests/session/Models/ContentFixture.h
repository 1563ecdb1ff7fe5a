#pragma once
// A content database built from a small JSON text (or the sample file), handed over to
// VorDBManager in a headless world, with the owned collection on an object of its own.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Localization.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

namespace vortest {

/// A database from text; the test fails on text that is no database at all.
inline std::shared_ptr<VorDatabase> MakeDatabase(const std::string& json, const std::string& file = "Test/Db.json") {
    auto db = VorDatabase::FromText(json, file);
    EXPECT_TRUE(db.ok()) << (db ? "" : db.error().message);
    return db ? std::shared_ptr<VorDatabase>(std::move(db).value()) : nullptr;
}

inline std::string SampleDatabaseText() {
    std::ifstream in(VOR_SOURCE_DIR "/resources/Database/VorDatabase.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Two products (the core box and a figure pack with an equivalent code), three investigators,
/// two monsters, six items and a scenario with every starting-item setting.
inline const char* kTinyDatabase = R"({
  "type": "VorDatabase",
  "_products": [
    {"name": "Core", "ProductCode": "QUV20", "_productName": "P_CORE", "Line": "Vorrowmere2ndEd",
     "Investigators": ["Inv_B", "Inv_A"],
     "Monsters": [{"monster": "Mon_Ghoul", "count": 2}],
     "Items": [{"item": "It_Knife", "count": 1}, {"item": "It_Rope", "count": 1}, {"item": "It_Bolt", "count": 1},
               {"item": "It_Relic", "count": 1}, {"item": "It_Gun", "count": 1}, {"item": "It_Lamp", "count": 1}]},
    {"name": "Pack", "ProductCode": "FIG", "_equivalentProductCodes": ["", "FIGX"], "Line": "Figures",
     "Investigators": ["Inv_A", "Inv_C"],
     "Monsters": [{"monster": "Mon_Ghoul", "count": 2}, {"monster": "Mon_Wisp", "count": 1}]}
  ],
  "_investigators": [
    {"name": "Inv_A", "_id": 1, "Name": "N_ZED", "_specificStartingItems": ["It_Relic"]},
    {"name": "Inv_B", "_id": 2, "Name": "N_ADA", "_randomStartingItems": [{"Filter": "Spells"}]},
    {"name": "Inv_C", "_id": 3, "Name": "N_MAY"}
  ],
  "_monsterTypes": [{"name": "T_Flesh"}],
  "_monsters": [
    {"name": "Mon_Ghoul", "_id": 1, "Type": "T_Flesh", "Traits": ["Humanoid", "Undead"]},
    {"name": "Mon_Wisp", "_id": 2, "Traits": ["Incorporeal"]}
  ],
  "_items": [
    {"name": "It_Knife", "_id": 1, "Type": "Common", "Traits": ["Weapon", "BladedWeapon"]},
    {"name": "It_Rope", "_id": 2, "Type": "Common", "Traits": ["Tool"]},
    {"name": "It_Bolt", "_id": 3, "Type": "Spell", "Traits": ["AttackSpell"]},
    {"name": "It_Relic", "_id": 4, "Type": "Unique"},
    {"name": "It_Gun", "_id": 5, "Type": "Common", "Traits": ["Weapon", "Firearm"]},
    {"name": "It_Lamp", "_id": 6, "Type": "Common", "Traits": ["LightSource"]}
  ],
  "_scenarios": [
    {"name": "Sc", "_id": 1, "Name": "SC_KEY",
     "_variants": [{"name": "Sc_v1"}, {"name": "Sc_v2", "_requiredAdditionalProducts": ["Pack"]}],
     "_blacklistedItems": ["It_Gun"], "_reservedItems": ["It_Rope"],
     "_initialItemsToSpawn": ["It_Knife"],
     "_initialItemsRandom": [{"Filter": "Spells_And_Common_Items"}, {"Filter": "Common_Items"}]}
  ]
})";

class ContentFixture : public ::testing::Test {
protected:
    ~ContentFixture() override {
        VorDBManager::Reset();
        engine::ui::Localization::Reset();
    }

    /// Hands `db` over and starts the owned collection (one frame).
    void Start(std::shared_ptr<VorDatabase> db) {
        database = db.get();
        VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(std::move(db)));
        collection = engine::GameObject::Create("Collection")->AddComponent<UserCollectionManager>();
        world.Step();
    }
    ProductModel* Product(const char* code) const { return database->GetProductByCode(code); }

    engine::testing::HeadlessWorld world;
    VorDatabase* database = nullptr;
    UserCollectionManager* collection = nullptr;
};

}  // namespace vortest
