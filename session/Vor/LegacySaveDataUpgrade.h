#pragma once
// Stands for GameData::UpgradeSaveData (moving the legacy preference keys "PREF_KEY_SCENARIO",
// "PREF_KEY_SCENARIO_VARIANT" and "PREF_KEY_INVESTIGATORS" into "GameData.dat") until the
// session record lands; the start-up chain then calls GameData's and this file goes.

struct LegacySaveDataUpgrade {
    static void UpgradeSaveData() {}
};
