#pragma once
// Facts about the running application and the device, and its focus, pause and quit.

#include <filesystem>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

class Application {
public:
    static const std::string& platform();  ///< "Linux"
    static const std::string& version();
    static void setVersion(std::string version);
    static const std::string& productName();

    /// The persistent data folder: --data-dir, else $XDG_DATA_HOME/vor, else ~/.local/share/vor.
    static const std::filesystem::path& persistentDataPath();
    static void setPersistentDataPath(std::filesystem::path path);

    static std::string systemLanguage();  ///< from LANG, e.g. "English"; "Unknown" when unset
    static std::string systemLanguageCode();  ///< two letters from LANG, e.g. "en"
    static DeviceType deviceType() { return DeviceType::Desktop; }
    static std::string deviceModel();
    static std::string operatingSystem();

    static NetworkReachability internetReachability();
    static void setInternetReachability(NetworkReachability reachability);

    static std::string clipboard();
    static void setClipboard(std::string text);
    /// Asks the desktop to open a web address (http and https only).
    static bool OpenURL(const std::string& url);

    static bool isFocused();
    static bool isPaused();
    static bool isQuitting();
    static bool quitRequested();
    /// Asks the frame loop to stop after the current frame; OnApplicationQuit runs first.
    static void Quit();

    /// Raised by the host when the window gains or loses focus, or the app pauses.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    static void NotifyQuitting();
    static Event<>& quitting();

    /// Back to defaults (tests).
    static void Reset();
};

}  // namespace engine
