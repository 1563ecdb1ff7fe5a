#pragma once
// The program: the engine's window, renderer, audio and input around the frame loop, the
// built-in resources and the start-up scene "Start".

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace vor::app {

/// The built-in version text "version#build" split in two (blanks round '#' dropped).
struct VersionText {
    std::string version;
    std::string build;
};
VersionText SplitVersion(const std::string& raw);

/// "resources" beside the running executable.
std::filesystem::path DefaultResourceFolder();

/// The default bundle server: file:// to "bundles/AssetBundles/" beside the running executable
/// (the sample bundles the build packs; an installed vor carries them the same way).
std::string DefaultBundleServer();

/// Runs until the window closes (or the frame count is reached); gives the process exit code.
int Run(const Options& options);

}  // namespace vor::app
