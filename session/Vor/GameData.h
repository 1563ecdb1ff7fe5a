#pragma once
// GameData, as far as the save system needs it until the session layer lands: the session
// record's path and the running scenario's title. The counters, the record held across scenes
// and its reads and writes come with the session layer.

#include <string>

class Scenario;

class GameData {
public:
    /// The running session's scenario; null without a session record (stand-in: always null).
    static ::Scenario* Scenario() { return nullptr; }
    /// Working directory + "/SavedGame/GameData.dat".
    static std::string GameDataPath();
    /// The localized name of the running scenario (the name key of GameData.Scenario in the
    /// current language); "" until the content database lands.
    static std::string LocalizedScenarioName() { return {}; }
    /// The party's size, which the party sets; mirrored into the machines' "PlayerCount" global
    /// once the session layer lands.
    static int PlayerCount() { return s_playerCount; }
    static void SetPlayerCount(int count) { s_playerCount = count; }

private:
    inline static int s_playerCount = -1;
};
