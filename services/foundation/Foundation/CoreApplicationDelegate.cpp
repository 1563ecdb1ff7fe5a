/*
 * Turns frame, focus and pause callbacks into three things: console upkeep, a hidden tap gesture
 * and a logged active state. Awake makes the console from the settings, and Update drains it
 * before reading the pointer and passing a press on as screen fractions. Five quick corner taps
 * flip the shown flag, and the installed host does the showing and hiding. Focus and pause share
 * one active flag, so overlapping callbacks log one activation.
 */
#include "services/foundation/Foundation/CoreApplicationDelegate.h"

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {
namespace {
const char* Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

CoreApplicationDelegate::CoreApplicationDelegate(
    std::shared_ptr<const DebugToolsParameters> debugToolsParameters)
    : _debugToolsParameters(std::move(debugToolsParameters)),
      _debugToolsFirstClickStartTime(engine::Time::utcNow()) {}

CoreApplicationDelegate::~CoreApplicationDelegate() = default;

// Awake alone makes the console, so settings that arrive after it change the tap handling but
// create no console.
void CoreApplicationDelegate::SetDebugToolsParameters(
    std::shared_ptr<const DebugToolsParameters> parameters) {
    _debugToolsParameters = std::move(parameters);
}

void CoreApplicationDelegate::Awake() {
    if (!ConsoleEnabled()) return;
    _console = std::make_unique<Console>(_debugToolsParameters->consoleSize);
    _console->StartListening();
}

void CoreApplicationDelegate::Start() {
    SetApplicationActive(true);
}

void CoreApplicationDelegate::Update() {
    if (_console) _console->HandleThreadedLogMessages();
    if (!_debugToolsParameters || !_debugToolsParameters->useStandardActivation) return;
    // The primary pointer: the first finger that went down this frame, else the left mouse button.
    std::optional<glm::vec2> press;
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        press = engine::Input::GetTouch(0).position;
    } else if (engine::Input::GetMouseButtonDown(0)) {
        press = glm::vec2(engine::Input::mousePosition());
    }
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // A zero-sized screen would make the divisions meaningless, so the press is dropped. On a 1000
    // by 500 screen a press at (900, 450) becomes (0.9, 0.9).
    if (press && w > 0 && h > 0)
        HandleDebugToolsPress(press->x / static_cast<float>(w), press->y / static_cast<float>(h));
}

void CoreApplicationDelegate::OnApplicationFocus(bool focused) {
    VelmLogger::Info(_kModuleName, std::string("OnApplicationFocus focus:") + Flag(focused));
    SetApplicationActive(focused);
}

void CoreApplicationDelegate::OnApplicationPause(bool paused) {
    VelmLogger::Info(_kModuleName, std::string("OnApplicationPause pause:") + Flag(paused));
    SetApplicationActive(!paused);
}

void CoreApplicationDelegate::OnApplicationQuit() {
    if (_console) _console->StopListening();
}

void CoreApplicationDelegate::SetApplicationActive(bool active) {
    // Start, focus and pause may report the same state twice; only a change from inactive to
    // active is logged, with booted False the first time and True after.
    if (_isApplicationActive == active) return;
    _isApplicationActive = active;
    if (!active) return;
    VelmLogger::Info(_kModuleName, std::string("Set IsApplicationActive booted:") + Flag(_booted));
    _booted = true;
}

void CoreApplicationDelegate::HandleDebugToolsPress(float x, float y) {
    if (!_debugToolsParameters || !_debugToolsParameters->useStandardActivation) return;
    if (x <= kCornerFraction || y <= kCornerFraction) return;
    const auto now = engine::Time::utcNow();
    // The window runs from the first tap of a series, not from the previous one. Taps at 0, 200,
    // 400, 600 and 800 ms toggle; with the fifth at 1200 ms the count restarts at 1, while one at
    // exactly 1000 ms still counts.
    if (now - _debugToolsFirstClickStartTime > kTapSeriesWindow) {
        _debugToolsClickCount = 0;
        _debugToolsFirstClickStartTime = now;
    } else if (_debugToolsClickCount == 0) {
        // Right after a toggle the old start time can still be inside the window, so the new
        // series needs its own.
        _debugToolsFirstClickStartTime = now;
    }
    if (++_debugToolsClickCount >= kTapsToToggle) {
        _debugToolsClickCount = 0;
        ToggleCommunityHubDebugContent();
    }
}

void CoreApplicationDelegate::ToggleCommunityHubDebugContent() {
    if (IsCommunityHubDebugContentDisplayed()) {
        HideCommunityHubDebugContent();
    } else {
        DisplayCommunityHubDebugContent();
    }
}

void CoreApplicationDelegate::DisplayCommunityHubDebugContent() {
    if (_communityHubDebugContentsShown || !_debugContentsHost) return;
    // Set before the calls below, so a display request made from within them returns at once.
    _communityHubDebugContentsShown = true;
    CommunityHubContents own;
    AddCommunityHubDebugContents(own);
    _debugContentsHost->ShowDebugContents(ConsoleEnabled(), own);
}

void CoreApplicationDelegate::HideCommunityHubDebugContent() {
    if (!_communityHubDebugContentsShown) return;
    _communityHubDebugContentsShown = false;
    if (_debugContentsHost) _debugContentsHost->HideDebugContents();
}

void CoreApplicationDelegate::DisplayConsoleContent() {
    if (!ConsoleEnabled()) return;
    if (CoreApplication* root = CoreApplication::Instance())
        root->StartCoroutine(CoroutineDisplayConsoleContent(this));
}

engine::Routine CoreApplicationDelegate::CoroutineDisplayConsoleContent(
    engine::Ref<CoreApplicationDelegate> self) {
    // Shown through the root's delegate (normally this one), as the hub is the root's.
    CoreApplicationDelegate* shown =
        CoreApplication::HasInstance() ? CoreApplication::Instance()->coreApplicationDelegate() : nullptr;
    if (!shown) shown = self.get();
    if (!shown) co_return;
    engine::Ref<CoreApplicationDelegate> target = shown;
    target->DisplayCommunityHubDebugContent();
    co_await engine::NextFrame{};
    // The delegate may have been destroyed during the waited frame, so the reference is tested
    // again.
    if (target && target->_debugContentsHost) target->_debugContentsHost->SelectConsoleTab();
}

}  // namespace VelmoraNet::Foundation
