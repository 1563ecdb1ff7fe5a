#pragma once
// The command line of `vor`.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace vor::app {

struct Options {
    std::filesystem::path dataDir;        ///< empty: the default data folder
    std::filesystem::path resources;      ///< empty: "resources" beside the executable
    std::filesystem::path settings;       ///< empty: no settings file
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullScreen = false;
    long frames = 0;                      ///< 0: run until the window closes
    std::filesystem::path screenshot;     ///< written at exit when set
    std::filesystem::path inputScript;
    bool version = false;                 ///< print the version and exit
    bool offline = false;                 ///< report no network to the game, as a device without one does
    std::filesystem::path scene;          ///< a scene file opened beside "Start" as the active scene
    double step = 0.0;                    ///< above 0: every frame advances game and real time by it
};

/// What the command line asks: run with options, or exit at once with a code (help, errors;
/// the text is already printed).
using ParsedCommandLine = std::variant<Options, int>;
ParsedCommandLine ParseCommandLine(int argc, char** argv);

/// "1280x720" -> (1280, 720); nullopt unless both are whole numbers in 1..16384.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

}  // namespace vor::app
