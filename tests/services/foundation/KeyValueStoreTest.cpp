/*
 * Checks the static KeyValueStore calls with no store set, with the store that MakeRoot sets up
 * over engine::PlayerPrefs, and with an in-memory one put in by hand. The calls go to whichever
 * instance is current, so a test picks the instance before its first read or write. Reading the
 * engine's preferences directly shows what the store really wrote and under which name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/prefs/PreferenceStore.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using ValueType = KeyValueStore::ValueType;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    velm_test::ServicesWorld services;
};

TEST_F(KeyValueStoreTest, WithoutAStoreReadsGiveDefaultsAndWritesDoNothing) {
    // Everything below depends on there being no instance, so the test stops here if one is set.
    ASSERT_EQ(KeyValueStore::Instance(), nullptr);
    EXPECT_EQ(KeyValueStore::GetString("key", ""), "");
    EXPECT_EQ(KeyValueStore::GetInt("n", 7), 7);
    EXPECT_FLOAT_EQ(KeyValueStore::GetFloat("f", 0.5f), 0.5f);
    KeyValueStore::SetString("key", "abc");
    KeyValueStore::Save();
    KeyValueStore::DeleteAll();
    EXPECT_FALSE(KeyValueStore::HasKey("key"));
    // A stored "key" would carry the platform prefix, so this is the name to look for when proving
    // that the write went nowhere.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Linuxkey"));
    EXPECT_TRUE(services.log().Contains("[Trace][KeyValueStore] KeyValueStore is not set"));
}

TEST_F(KeyValueStoreTest, KeysCarryThePlatformPrefixAndKeepTheirTypes) {
    services.MakeRoot();
    EXPECT_EQ(KeyValueStore::NormalizeKey("CurrentLanguage"), "LinuxCurrentLanguage");
    KeyValueStore::SetString("CurrentLanguage", "fr_FR");
    KeyValueStore::SetInt("Count", 3);
    KeyValueStore::SetFloat("Volume", 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LinuxCurrentLanguage"), "fr_FR");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LinuxCount"), 3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CurrentLanguage"));
    EXPECT_EQ(KeyValueStore::GetString("CurrentLanguage", ""), "fr_FR");
    EXPECT_EQ(KeyValueStore::GetInt("Count", 0), 3);
    EXPECT_FLOAT_EQ(KeyValueStore::GetFloat("Volume", 0.0f), 0.25f);
    // A read of another type gives the caller's default.
    EXPECT_EQ(KeyValueStore::GetInt("CurrentLanguage", -1), -1);
    KeyValueStore::DeleteKey("Count");
    EXPECT_FALSE(KeyValueStore::HasKey("Count"));
    EXPECT_TRUE(KeyValueStore::HasKey("Volume"));
}

TEST_F(KeyValueStoreTest, SaveWritesThePreferenceFile) {
    services.MakeRoot();
    KeyValueStore::SetString("UpdateEmailPopUpDisplayDate", "2027-01-01 10:00:00");
    KeyValueStore::Save();
    // Read from disk, because a read through the store succeeds even before Save and would prove
    // nothing.
    std::ifstream in(engine::PlayerPrefs::Store().file());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("LinuxUpdateEmailPopUpDisplayDate"), std::string::npos);
}

TEST_F(KeyValueStoreTest, UsageTrackingRecordsTheTypeOfTheLastUse) {
    auto params = std::make_shared<DebugToolsParameters>();
    // The switch is turned on before MakeRoot receives the parameters.
    params->trackKeyValueStoreUsage = true;
    services.MakeRoot({.debugTools = params});
    // A read counts as a use even when the key holds no value: "k" is recorded as Integer, then as
    // Text after the write.
    KeyValueStore::GetInt("k", 0);
    EXPECT_EQ(KeyValueStore::Instance()->Keys().at("k"), ValueType::Integer);
    KeyValueStore::SetString("k", "v");
    EXPECT_EQ(KeyValueStore::Instance()->Keys().at("k"), ValueType::Text);
    // Asking whether a key exists says nothing about its type, so it leaves no record.
    KeyValueStore::HasKey("other");
    EXPECT_FALSE(KeyValueStore::Instance()->Keys().contains("other"));
    KeyValueStore::DeleteKey("k");
    EXPECT_TRUE(KeyValueStore::Instance()->Keys().empty());
}

TEST_F(KeyValueStoreTest, UsageIsNotTrackedWithoutTheSwitch) {
    services.MakeRoot();
    KeyValueStore::SetInt("k", 1);
    EXPECT_TRUE(KeyValueStore::Instance()->Keys().empty());
}

TEST_F(KeyValueStoreTest, InMemoryStoreHoldsOneValueOfOneTypeAKey) {
    KeyValueStore::SetInstance(std::make_shared<NonPersistentKeyValueStore>());
    KeyValueStore::SetInt("k", 5);
    // The second write replaces both value and type, so GetInt gives its default -1 and not the
    // earlier 5.
    KeyValueStore::SetString("k", "five");
    EXPECT_EQ(KeyValueStore::GetInt("k", -1), -1);
    EXPECT_EQ(KeyValueStore::GetString("k", ""), "five");
    EXPECT_TRUE(KeyValueStore::HasKey("k"));
    KeyValueStore::SetFloat("f", 1.5f);
    KeyValueStore::DeleteAll();
    EXPECT_FALSE(KeyValueStore::HasKey("k"));
    EXPECT_FALSE(KeyValueStore::HasKey("f"));
}

}  // namespace
