#pragma once
// The services' build settings: the fixed suffix of the device key and the connectivity probe's
// address, handed to the services library at start. Values are never logged.

#include "app/Settings.h"

namespace vor::app {

/// The settings keys (the device-key suffix is the library's own).
inline constexpr const char* kProbeAddressSetting = "velmoranet.probeAddress";
inline constexpr const char* kRestApiHostSetting = "velmoranet.restApiHost";

/// Installs what the settings hold; a missing key leaves the library's default (none), a suffix of
/// the wrong make-up is refused with the library's error.
void InstallServiceSettings(const Settings& settings);

}  // namespace vor::app
