/*
 * Holds the process-wide application state in one shared AppState and answers questions about the
 * device from environment variables and uname. The focus, pause and quit notifications store the
 * new state first and then call the live behaviours, so a callback that asks Application sees the
 * new value. Quit only raises a request flag; the quit callbacks run when NotifyQuitting is
 * called. A desktop, once installed, takes over the clipboard and the opening of addresses.
 */
#include "engine/core/Application.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <map>
#include <mutex>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/detail/Reachability.h"

namespace engine {
namespace {

struct AppState {
    std::mutex mutex;  // the data path and reachability are read from worker threads too
    std::string version = "0.0.0";
    std::filesystem::path dataPath;
    std::function<NetworkReachability()> reachability;  // null: ask the system
    std::string clipboard;
    Application::Desktop desktop;
    bool focused = true;
    bool paused = false;
    bool quitting = false;
    bool quitRequested = false;
    Event<> quittingEvent;
};

// Built on the first call, which C++ makes thread-safe, so code running before main can use it
// too.
AppState& State() {
    static AppState s;
    return s;
}

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/vor; with neither variable
// set, the folder lies under the system's temporary directory.
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vor";
    return std::filesystem::temp_directory_path() / "vor";
}

// The first variable that names a real locale wins. "C" and "POSIX" carry no language and are
// passed over: LC_ALL=C with LANG=fr_FR.UTF-8 gives "fr_FR.UTF-8".
std::string LangEnv() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v && std::string(v) != "C" && std::string(v) != "POSIX")
            return v;
    return {};
}

// http:// or https:// (any case), a host, and no control character or white space. The address
// goes to the desktop as one argument: no shell reads it, so "&" and ";" of a query are fine.
bool IsWebAddress(std::string_view url) {
    std::string scheme;
    for (char c : url.substr(0, std::min<std::size_t>(url.size(), 8)))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t hostAt = 0;
    if (scheme.starts_with("https://")) hostAt = 8;
    else if (scheme.starts_with("http://")) hostAt = 7;
    else return false;
    const std::size_t hostEnd = url.find_first_of("/?#", hostAt);
    if (hostEnd == hostAt || hostAt == url.size()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, the bytes of UTF-8 text are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == ' ';
    });
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; the one flag travels as
// an argument. Without a world there is nobody to tell.
void Broadcast(void (*fn)(Behaviour&, bool), bool value) {
    if (!World::Exists()) return;
    World::Current().lifecycle().ForEachLiveBehaviour([fn, value](Behaviour& b) { fn(b, value); });
}

}  // namespace

const std::string& Application::platform() {
    static const std::string kPlatform = "Linux";
    return kPlatform;
}

// The reference points into the shared state, so a later setVersion or Reset changes the text seen
// through it.
const std::string& Application::version() { return State().version; }
void Application::setVersion(std::string version) { State().version = std::move(version); }

const std::string& Application::productName() {
    static const std::string kName = "vor";
    return kName;
}

std::filesystem::path Application::persistentDataPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    // The default is worked out once and kept, so later changes to the environment have no effect
    // until the path is cleared. An empty path passed to the setter brings the default back.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    return s.dataPath;
}

void Application::setPersistentDataPath(std::filesystem::path path) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.dataPath = std::move(path);
}

std::string Application::systemLanguageCode() {
    std::string lang = LangEnv();
    // Too short to hold a two-letter code, which includes the empty string of an unset locale.
    // Otherwise "fr_FR.UTF-8" gives "fr".
    if (lang.size() < 2) return "en";
    return lang.substr(0, 2);
}

std::string Application::systemLanguage() {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"fr", "French"},   {"de", "German"},  {"es", "Spanish"},  {"it", "Italian"},
        {"pt", "Portuguese"}, {"pl", "Polish"}, {"ru", "Russian"}, {"ja", "Japanese"}, {"ko", "Korean"},
        {"zh", "Chinese"}, {"th", "Thai"},     {"nl", "Dutch"},   {"cs", "Czech"},    {"hu", "Hungarian"}};
    // Tested separately because systemLanguageCode answers "en" for an unset locale, which would
    // come out here as "English".
    if (LangEnv().empty()) return "Unknown";
    auto it = kNames.find(systemLanguageCode());
    return it == kNames.end() ? "Unknown" : it->second;
}

std::string Application::deviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "PC";
    return std::string(u.machine);
}

std::string Application::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

NetworkReachability Application::internetReachability() {
    AppState& s = State();
    std::function<NetworkReachability()> source;
    {
        std::lock_guard lock(s.mutex);
        // Copied under the lock and called after its release: the mutex is not recursive, so a
        // source that itself reads the data path or replaces the source would otherwise deadlock,
        // and a slow one would hold up other threads.
        source = s.reachability;
    }
    return source ? source() : detail::SystemReachability();
}

void Application::setInternetReachability(NetworkReachability reachability) {
    setReachabilitySource([reachability] { return reachability; });
}

void Application::setReachabilitySource(std::function<NetworkReachability()> source) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.reachability = std::move(source);
}

void Application::InstallDesktop(Desktop desktop) { State().desktop = std::move(desktop); }

std::string Application::clipboard() {
    AppState& s = State();
    return s.desktop.getClipboard ? s.desktop.getClipboard() : s.clipboard;
}

void Application::setClipboard(std::string text) {
    AppState& s = State();
    // While a desktop setter is installed the process's own text stays as it was, so removing the
    // desktop brings the earlier text back.
    if (s.desktop.setClipboard) {
        s.desktop.setClipboard(text);
    } else {
        s.clipboard = std::move(text);
    }
}

bool Application::OpenURL(const std::string& url) {
    // Checked before the desktop is looked up, so a bad address is reported as an error even when
    // nothing could open it.
    if (!IsWebAddress(url)) {
        Log::Error("OpenURL refused an address that is not a well-formed http:// or https:// address");
        return false;
    }
    AppState& s = State();
    if (!s.desktop.openUrl) {
        Log::Warning("OpenURL: there is no desktop to open the address");
        return false;
    }
    return s.desktop.openUrl(url);
}

bool Application::isFocused() { return State().focused; }
bool Application::isPaused() { return State().paused; }
bool Application::isQuitting() { return State().quitting; }
bool Application::quitRequested() { return State().quitRequested; }
void Application::Quit() { State().quitRequested = true; }

void Application::NotifyFocus(bool focused) {
    // Callbacks run on changes only. The state starts as focused, so a first NotifyFocus(true)
    // reaches no behaviour.
    if (State().focused == focused) return;
    State().focused = focused;
    Broadcast([](Behaviour& b, bool v) { b.OnApplicationFocus(v); }, focused);
}

void Application::NotifyPause(bool paused) {
    if (State().paused == paused) return;
    State().paused = paused;
    Broadcast([](Behaviour& b, bool v) { b.OnApplicationPause(v); }, paused);
}

void Application::NotifyQuitting() {
    if (State().quitting) return;
    // Set before the callbacks, so a nested call from OnApplicationQuit returns at once.
    // Behaviours hear of the quit before the listeners of the quitting event, and only Reset
    // allows a second round.
    State().quitting = true;
    Broadcast([](Behaviour& b, bool) { b.OnApplicationQuit(); }, true);
    State().quittingEvent.Invoke();
}

Event<>& Application::quitting() { return State().quittingEvent; }

void Application::Reset() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.version = "0.0.0";
    // Empty means not yet chosen: the next persistentDataPath works the default out again from the
    // environment.
    s.dataPath.clear();
    s.reachability = nullptr;
    s.clipboard.clear();
    s.desktop = {};
    s.focused = true;
    s.paused = false;
    s.quitting = false;
    s.quitRequested = false;
    s.quittingEvent.Clear();
}

}  // namespace engine
