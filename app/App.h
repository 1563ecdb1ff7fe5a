#pragma once
// The program: the engine's window, renderer, audio and input around the frame loop, the
// built-in resources and the start-up scene "Start".

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace vor::app {

/// "resources" beside the running executable.
std::filesystem::path DefaultResourceFolder();

/// The build's settings file: "settings.json" beside the running executable.
std::filesystem::path DefaultSettingsFile();

/// The default bundle server: file:// to "bundles/AssetBundles/" beside the running executable
/// (the sample bundles the build packs; an installed vor carries them the same way).
std::string DefaultBundleServer();

/// Runs until the window closes (or the frame count is reached); gives the process exit code.
int Run(const Options& options);

}  // namespace vor::app
