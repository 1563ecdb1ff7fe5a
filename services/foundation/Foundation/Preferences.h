#pragma once
// The display preferences of the services' interface: the main camera's aspect, the interface
// orientation that follows from it, and the display mode (Small, Regular, Big), saved once chosen
// and otherwise derived from the device type and the screen's size in inches. Each has a change
// event. Owned by the services root, which refreshes aspect and orientation every frame. Main
// thread.

#include <optional>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "services/foundation/Foundation/CoreServices.h"

namespace VelmoraNet::Foundation {

class Preferences final : public CoreService {
public:
    enum class Orientation { Unknown = 0, Horizontal = 1, Vertical = 2 };
    /// The names are the saved form.
    enum class DisplayMode { Unknown = 0, Small = 1, Regular = 2, Big = 3 };

    static constexpr const char* _kDisplayModeKey = "DisplayMode";

    /// Registers the one Preferences with the services root (call once at start-up).
    static void RegisterWithRoot();

    static const char* DisplayModeName(DisplayMode mode);
    /// The mode of exactly that name, or none.
    static std::optional<DisplayMode> ParseDisplayMode(std::string_view name);
    /// The device rule: handheld Small below 8 inches, else Regular; console Small; desktop Regular
    /// below 16 inches, else Big; unknown Unknown.
    static DisplayMode DisplayModeForDevice(engine::DeviceType device, float diagonalInch);

    /// Refreshes, then gives the aspect (width / height; 0 before a camera was seen).
    float Aspect();
    Orientation InterfaceOrientation();
    /// The cached mode; else a saved one; else the device rule (cached, not saved; Unknown is not
    /// cached).
    DisplayMode InterfaceDisplayMode();
    /// Caches the mode, stores its name under "DisplayMode" (without saving the store) and raises
    /// InterfaceDisplayModeDidChange, also when the mode did not change.
    void SetInterfaceDisplayMode(DisplayMode mode);
    bool IsDesktop() const { return engine::Application::deviceType() == engine::DeviceType::Desktop; }

    /// Reads the main camera's aspect; raises AspectDidChange when it moved. No camera: nothing.
    void UpdateAspect();
    /// UpdateAspect, then Vertical below an aspect of 1, else Horizontal; raises on a change. No
    /// camera: nothing.
    void UpdateInterfaceOrientation();
    /// Both refresh steps (the root performs them itself each frame).
    void Refresh();

    engine::Event<> AspectDidChange;
    engine::Event<> InterfaceOrientationDidChange;
    engine::Event<> InterfaceDisplayModeDidChange;

    void OnRootUpdate() override;

private:
    float _aspect = 0.0f;
    Orientation _interfaceOrientation = Orientation::Unknown;
    DisplayMode _displayMode = DisplayMode::Unknown;
};

}  // namespace VelmoraNet::Foundation
