#pragma once
// Facts about the running application and the device, and its focus, pause and quit.

#include <filesystem>
#include <functional>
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
    /// A copy: any thread.
    static std::filesystem::path persistentDataPath();
    static void setPersistentDataPath(std::filesystem::path path);

    static std::string systemLanguage();  ///< from LANG, e.g. "English"; "Unknown" when unset
    static std::string systemLanguageCode();  ///< two letters from LANG, e.g. "en"
    static DeviceType deviceType() { return DeviceType::Desktop; }
    static std::string deviceModel();
    static std::string operatingSystem();

    /// Any thread. Asks the reachability source; without one, the system: an interface that is
    /// up, with an address other than loopback and a default route, is ViaLocalAreaNetwork.
    static NetworkReachability internetReachability();
    /// A fixed answer from now on (--offline, tests).
    static void setInternetReachability(NetworkReachability reachability);
    /// Where the answer comes from; null asks the system.
    static void setReachabilitySource(std::function<NetworkReachability()> source);

    /// The desktop's clipboard once a window installed it, else the process's own.
    static std::string clipboard();
    static void setClipboard(std::string text);
    /// Asks the desktop to open a web address: any well-formed http:// or https:// address (no
    /// shell reads it); other schemes and control characters are refused. False without a desktop.
    static bool OpenURL(const std::string& url);

    /// What a desktop provides; the window installs SDL's and removes them when it closes.
    struct Desktop {
        std::function<std::string()> getClipboard;
        std::function<void(const std::string&)> setClipboard;
        std::function<bool(const std::string&)> openUrl;
    };
    /// An empty Desktop removes the installed one.
    static void InstallDesktop(Desktop desktop);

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
