/*
 * Checks that preferences survive a save and reload with their types, and that a file which cannot
 * be used is set aside instead of stopping the store from opening. Most checks open a second store
 * on the same path, so the values they see come from disk and not from memory. The last test goes
 * through the static PlayerPrefs calls and reads the result back with a store of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

TEST(PreferenceStoreTest, TypesAreKeptAcrossASave) {
    engine::testing::TempDir dir;
    auto file = dir.path() / "prefs.json";
    {
        // The inner scope ends this store before the next one opens the file.
        PreferenceStore store(file);
        store.SetInt("PREF_MUSIC", 3);
        store.SetFloat("volume", 0.25f);
        store.SetString("PREF_LANGUAGE", "fr");
        ASSERT_TRUE(store.Save().ok());
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("PREF_MUSIC"), 3);
    EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("PREF_LANGUAGE"), "fr");
    // A read of the wrong type gives the default.
    EXPECT_EQ(store.GetInt("PREF_LANGUAGE", -1), -1);
    EXPECT_EQ(store.GetString("PREF_MUSIC", "none"), "none");
    // Numbers are not converted either: the stored int 3 does not come back as 3.0.
    EXPECT_FLOAT_EQ(store.GetFloat("PREF_MUSIC", 9.0f), 9.0f);
    store.DeleteKey("PREF_MUSIC");
    EXPECT_FALSE(store.HasKey("PREF_MUSIC"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("volume"));
}

TEST(PreferenceStoreTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    engine::testing::HeadlessWorld world;
    auto file = world.dataDir() / "broken.json";
    // The texts fail in different ways: bad syntax, a wrong top-level type, a wrong value type,
    // and numbers out of range. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits;
    // -2147483649 is one below the smallest int.
    for (const char* text : {"{not json", "[1,2]", R"({"values":{"k":{"type":"int","value":"x"}}})",
                             R"({"values":{"k":{"type":"int","value":4294967297}}})",
                             R"({"values":{"k":{"type":"int","value":-2147483649}}})",
                             R"({"values":{"k":{"type":"float","value":1e300}}})"}) {
        ASSERT_TRUE(files::WriteFileAtomic(file, text).ok());
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("k")) << text;
        auto aside = file;
        aside += ".bad";
        EXPECT_EQ(files::ReadText(aside).value(), text);
        EXPECT_TRUE(world.log().Contains("moved aside")) << text;
        // The copy and the log are cleared so that the next text cannot pass on what this one left
        // behind.
        std::filesystem::remove(aside);
        world.log().Clear();
    }
}

TEST(PreferenceStoreTest, AFolderInPlaceOfTheFileIsAnErrorNotAThrow) {
    engine::testing::HeadlessWorld world;
    auto file = world.dataDir() / "prefs.json";
    std::filesystem::create_directories(file);
    PreferenceStore store(file);
    EXPECT_TRUE(world.log().Contains("not a regular file"));
    EXPECT_TRUE(world.log().Contains("moved aside"));
    store.SetInt("k", 1);
    // Can succeed only because the folder has been moved away and the path is free again.
    ASSERT_TRUE(store.Save().ok());
    EXPECT_EQ(PreferenceStore(file).GetInt("k", 0), 1);
}

TEST(PreferenceStoreTest, PlayerPrefsUsesTheInstalledStore) {
    engine::testing::HeadlessWorld world;
    PlayerPrefs::SetInt("x", 5);
    PlayerPrefs::Save();
    PreferenceStore reread(world.dataDir() / "prefs.json");
    EXPECT_EQ(reread.GetInt("x"), 5);
}
