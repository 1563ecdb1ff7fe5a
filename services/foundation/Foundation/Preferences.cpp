/*
 * Tracks three display values, each cached in a member and announced by its own event. Aspect and
 * orientation are read from the main camera on every root update and also by their getters, so a
 * getter can raise events before it returns. Orientation is computed from _aspect, which is
 * therefore refreshed first. The display mode is not polled: its first read settles it without an
 * event, and its setter changes it.
 */
#include "services/foundation/Foundation/Preferences.h"

#include <array>
#include <memory>

#include "engine/render/Camera.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/KeyValueStore/KeyValueStore.h"
#include "services/foundation/Utils/Extensions.h"
#include "services/foundation/Utils/MathUtils.h"

namespace VelmoraNet::Foundation {
namespace {

// Indexed by the DisplayMode value, so the order must match the enum. The names are also what is
// stored: after a rename, older saved choices no longer parse.
constexpr std::array<const char*, 4> kDisplayModeNames = {"Unknown", "Small", "Regular", "Big"};

}  // namespace

void Preferences::RegisterWithRoot() {
    CoreApplicationPlugins::RegisterService<Preferences>(
        ServiceSlot::Preferences, [](CoreApplication&) { return std::make_unique<Preferences>(); });
}

const char* Preferences::DisplayModeName(DisplayMode mode) {
    const auto i = static_cast<std::size_t>(mode);
    // A value outside the enum, a negative one included, becomes an index past the end and gives
    // "Unknown".
    return i < kDisplayModeNames.size() ? kDisplayModeNames[i] : "Unknown";
}

std::optional<Preferences::DisplayMode> Preferences::ParseDisplayMode(std::string_view name) {
    for (std::size_t i = 0; i < kDisplayModeNames.size(); ++i)
        if (name == kDisplayModeNames[i]) return static_cast<DisplayMode>(i);
    return std::nullopt;
}

Preferences::DisplayMode Preferences::DisplayModeForDevice(engine::DeviceType device, float diagonalInch) {
    switch (device) {
        case engine::DeviceType::Handheld:
            // The limit itself belongs to the larger mode: 7.9 inches is Small, 8.0 is Regular.
            return diagonalInch < 8.0f ? DisplayMode::Small : DisplayMode::Regular;
        case engine::DeviceType::Console:
            return DisplayMode::Small;
        case engine::DeviceType::Desktop:
            return diagonalInch < 16.0f ? DisplayMode::Regular : DisplayMode::Big;
        case engine::DeviceType::Unknown:
            break;
    }
    return DisplayMode::Unknown;
}

float Preferences::Aspect() {
    UpdateAspect();
    return _aspect;
}

Preferences::Orientation Preferences::InterfaceOrientation() {
    UpdateInterfaceOrientation();
    return _interfaceOrientation;
}

void Preferences::UpdateAspect() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float aspect = camera->aspect();
    // Compared with the last announced aspect, which stays as it is here, so slow drift still adds
    // up to a change.
    if (Utils::MathUtils::ApproximatelyEqual(aspect, _aspect)) return;
    // Stored before the event, so a handler that calls Aspect sees the new value and does not
    // raise it again.
    _aspect = aspect;
    AspectDidChange.Invoke();
}

void Preferences::UpdateInterfaceOrientation() {
    UpdateAspect();
    // No camera: the orientation keeps its value (an aspect never seen is not a portrait screen).
    if (!engine::Camera::main()) return;
    // A 1080 by 1920 screen has aspect 0.5625 and is Vertical; a square one, at exactly 1, is
    // Horizontal.
    const Orientation orientation = _aspect < 1.0f ? Orientation::Vertical : Orientation::Horizontal;
    if (orientation == _interfaceOrientation) return;
    _interfaceOrientation = orientation;
    InterfaceOrientationDidChange.Invoke();
}

void Preferences::Refresh() {
    UpdateAspect();
    UpdateInterfaceOrientation();
}

void Preferences::OnRootUpdate() {
    Refresh();
}

Preferences::DisplayMode Preferences::InterfaceDisplayMode() {
    if (_displayMode != DisplayMode::Unknown) return _displayMode;
    if (KeyValueStore::HasKey(_kDisplayModeKey)) {
        const auto saved = ParseDisplayMode(KeyValueStore::GetString(_kDisplayModeKey));
        // A stored "Unknown" parses but is passed over, leaving the choice to the device rule.
        if (saved && *saved != DisplayMode::Unknown) return _displayMode = *saved;
    }
    const DisplayMode derived = DisplayModeForDevice(engine::Application::deviceType(),
                                                     Utils::Extensions::ScreenExtension::DiagonalLengthInch());
    // Unknown is not cached, so the next call tries again.
    if (derived != DisplayMode::Unknown) _displayMode = derived;
    return derived;
}

void Preferences::SetInterfaceDisplayMode(DisplayMode mode) {
    // Setting Unknown empties the cache and stores a name the getter passes over, which returns
    // the mode to the device rule.
    _displayMode = mode;
    KeyValueStore::SetString(_kDisplayModeKey, DisplayModeName(mode));
    InterfaceDisplayModeDidChange.Invoke();
}

}  // namespace VelmoraNet::Foundation
