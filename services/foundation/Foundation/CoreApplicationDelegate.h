#pragma once
// The services root's companion for the application's own debug tools and activity; an application
// may replace it with a subclass. It makes the debug console when the debug-tool settings enable it
// and moves the console's intake in every frame, counts the hidden corner taps that show or hide the
// debug contents of the community hub, and logs focus and pause changes.

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/foundation/Foundation/Configuration.h"
#include "services/foundation/Foundation/Console.h"
#include "services/foundation/Foundation/CoreServices.h"

namespace VelmoraNet::Foundation {

class CoreApplicationDelegate : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "CoreApplicationDelegate";
    static constexpr std::chrono::milliseconds kTapSeriesWindow{1000};
    static constexpr int kTapsToToggle = 5;
    static constexpr float kCornerFraction = 0.8f;

    /// `debugToolsParameters` may also be set before creation with SetDebugToolsParameters.
    explicit CoreApplicationDelegate(
        std::shared_ptr<const DebugToolsParameters> debugToolsParameters = nullptr);
    CoreApplicationDelegate(const CoreApplicationDelegate&) = delete;
    ~CoreApplicationDelegate() override;

    void SetDebugToolsParameters(std::shared_ptr<const DebugToolsParameters> parameters);
    const DebugToolsParameters* debugToolsParameters() const { return _debugToolsParameters.get(); }
    /// The debug console, made on creation when enabled; else null.
    Console* console() const { return _console.get(); }
    bool isApplicationActive() const { return _isApplicationActive; }

    /// The community hub's module installs its side of the debug tools here.
    void SetDebugContentsHost(std::shared_ptr<DebugContentsHost> host) {
        _debugContentsHost = std::move(host);
    }

    /// When the console is enabled: starts a routine on the services root that shows the debug
    /// contents and, a frame later, selects the console tab. The console calls it for severe lines.
    virtual void DisplayConsoleContent();
    void ToggleCommunityHubDebugContent();
    /// Only when not shown (and a host is installed).
    void DisplayCommunityHubDebugContent();
    /// Only when shown.
    void HideCommunityHubDebugContent();
    bool IsCommunityHubDebugContentDisplayed() const { return _communityHubDebugContentsShown; }

    /// Reveal buttons of the console view: nothing to reveal on this platform.
    static void RevealInFinder(const std::string& /*path*/) {}

    /// A press of the primary pointer this frame (Update reads it from the input), at (x, y) in
    /// fractions of the screen with y up.
    /// With `useStandardActivation`, the fifth press of a series in the top-right corner (beyond 0.8
    /// of both sides) toggles the debug contents; a series restarts when its first press is more than
    /// 1000 ms old. Presses elsewhere neither count nor end a series.
    void HandleDebugToolsPress(float x, float y);

protected:
    /// The application's own debug contents, shown after the console's each time the debug
    /// contents are shown: a subclass appends them. None here.
    virtual void AddCommunityHubDebugContents(CommunityHubContents& /*contents*/) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SetApplicationActive(bool active);
    bool ConsoleEnabled() const { return _debugToolsParameters && _debugToolsParameters->enableConsole; }
    static engine::Routine CoroutineDisplayConsoleContent(engine::Ref<CoreApplicationDelegate> self);

    std::shared_ptr<const DebugToolsParameters> _debugToolsParameters;
    std::unique_ptr<Console> _console;
    bool _booted = false;
    bool _isApplicationActive = false;
    std::chrono::system_clock::time_point _debugToolsFirstClickStartTime;
    int _debugToolsClickCount = 0;
    bool _communityHubDebugContentsShown = false;
    std::shared_ptr<DebugContentsHost> _debugContentsHost;
};

}  // namespace VelmoraNet::Foundation
