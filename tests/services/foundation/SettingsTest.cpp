/*
 * Typed settings are tested on top of the key-value store that writes to the player preferences. A
 * setting reads the store each time it matters and falls back to its default when the key is
 * absent. Changes go through SetValue or Clear, which raise OnValueChanged with the old and new
 * value only if the two differ. ApplicationSettings groups six of them, accepts ready-made ones
 * and clears them together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "services/foundation/Foundation/Settings/ApplicationSettings.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Runs after the services member has been constructed, so the store is installed into a world
    // that is already up.
    void SetUp() override { KeyValueStore::SetInstance(std::make_shared<PlayerPrefsKeyValueStore>()); }
    velm_test::ServicesWorld services;
};

TEST_F(SettingsTest, ChangingAValueStoresSavesAndRaisesOnce) {
    BoolSetting musicState("Core.MusicState");
    std::vector<std::pair<bool, bool>> changes;
    musicState.OnValueChanged.Add([&](bool from, bool to) {
        // Raised after the save: the file already holds the new value.
        changes.emplace_back(from, to);
        EXPECT_TRUE(std::filesystem::exists(engine::PlayerPrefs::Store().file()));
    });
    EXPECT_FALSE(musicState.Value());
    musicState.SetValue(true);
    // The setting's own key is "Settings.Core.MusicState", and this store puts "Linux" in front. A
    // bool is kept as 1 or 0, and the -1 default would reveal a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LinuxSettings.Core.MusicState", -1), 1);
    musicState.SetValue(true);
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_TRUE(musicState.Value());
}

TEST_F(SettingsTest, ClearRaisesOnlyWhenTheValueChanges) {
    FloatSetting music("Core.Music", 0.8f);
    std::vector<std::pair<float, float>> changes;
    music.OnValueChanged.Add([&](float from, float to) { changes.emplace_back(from, to); });
    // Writes the default value straight to the store, so the key exists although clearing it
    // changes nothing. Clear must still delete the key, without raising.
    KeyValueStore::SetFloat(music.FullPath(), 0.8f);
    music.Clear();
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(KeyValueStore::HasKey(music.FullPath()));
    music.SetValue(0.3f);
    // Drops the 0.8 to 0.3 change recorded by SetValue, so only the one from Clear is compared.
    changes.clear();
    music.Clear();
    EXPECT_EQ(changes, (std::vector<std::pair<float, float>>{{0.3f, 0.8f}}));
    EXPECT_FLOAT_EQ(music.Value(), 0.8f);
}

TEST_F(SettingsTest, ValuesReadTheStoreAndFallBackToTheDefault) {
    IntSetting level("Core.AnimationLevel", 2);
    StringSetting name("Profile.Name");
    EXPECT_EQ(level.Value(), 2);
    EXPECT_EQ(name.Value(), "");
    // Written past the setting object, which must notice it on the next read. The stored 0 beats
    // the default of 2, so zero does not count as unset.
    KeyValueStore::SetInt("Settings.Core.AnimationLevel", 0);
    name.SetValue("Ada");
    EXPECT_EQ(level.Value(), 0);
    EXPECT_EQ(KeyValueStore::GetString("Settings.Profile.Name", ""), "Ada");
    EXPECT_EQ(level.ToString(), "Core.AnimationLevel=0 (default:2)");
    EXPECT_EQ(name.ToString(), "Profile.Name=Ada (default:)");
}

TEST_F(SettingsTest, ApplicationSettingsKeepGivenSettingsAndListTheSixInOrder) {
    ApplicationSettingsDef def;
    def.music = std::make_shared<FloatSetting>("Core.Music", 0.5f);
    ApplicationSettings settings(def);
    // Compares addresses: the given object itself is used, not a copy with equal values.
    EXPECT_EQ(&settings.Music(), def.music.get());
    settings.FullScreen().SetValue(true);
    EXPECT_EQ(
        settings.ToString(),
        "[Core.Music=0.5 (default:0.5)] [Core.MusicState=False (default:False)] [Core.Sfx=0 (default:0)] "
        "[Core.SfxState=False (default:False)] [Core.AnimationLevel=0 (default:0)] "
        "[Core.FullScreen=True (default:False)] ");
    std::vector<std::pair<bool, bool>> changes;
    // Subscribed after the value was set to true, so the list holds only what Clear causes.
    settings.FullScreen().OnValueChanged.Add([&](bool from, bool to) { changes.emplace_back(from, to); });
    settings.Clear();
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_FALSE(KeyValueStore::HasKey("Settings.Core.FullScreen"));
}

}  // namespace
