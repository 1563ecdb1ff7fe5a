/*
 * Turns the command line into an Options value, or into an exit code when the program should stop
 * at once. CLI11 writes most values straight into the Options object while parsing. The window
 * size arrives as text and is split and checked afterwards.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace vor::app {

// Splits at the first 'x', so in "1x2x3" the height part is "2x3" and is refused.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars stops at the first character that is no digit, so the end check refuses
        // "720px". Empty text and overflow set ec, and the range refuses 0 and negative numbers.
        if (ec != std::errc() || p != s.data() + s.size() || v < 1 || v > 16384) return std::nullopt;
        return v;
    };
    auto w = number(std::string_view(text).substr(0, x));
    // When 'x' is the last character, substr at the end gives an empty view, which number()
    // refuses.
    auto h = number(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::make_pair(*w, *h);
}

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    Options o;
    std::string window;
    CLI::App cli{"vor: the companion app of the board game"};
    cli.add_option("--data-dir", o.dataDir, "Folder for saves, preferences and the log");
    cli.add_option("--resources", o.resources, "Folder of the built-in resources (default: resources beside vor)");
    cli.add_option("--settings", o.settings, "JSON file of build settings");
    cli.add_option("--window", window, "Window size in pixels, WxH (default 1280x720)");
    cli.add_flag("--fullscreen", o.fullScreen, "Start in borderless desktop full screen");
    cli.add_option("--frames", o.frames, "Exit after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file at exit");
    cli.add_option("--input-script", o.inputScript, "Play timed taps, drags, keys and text from this file");
    cli.add_flag("--version", o.version, "Print the version and exit");
    cli.add_flag("--offline", o.offline, "Behave as on a device without network");
    cli.add_option("--scene", o.scene, "Open this scene file beside \"Start\" as the active scene (developer use)")
        ->check(CLI::ExistingFile);
    cli.add_option("--step", o.step, "Advance game and real time by exactly SECONDS each frame (developer use)")
        ->check(CLI::Range(0.0001, 1.0));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help also arrives here as a ParseError; exit() prints the text and gives 0 for help,
        // another code for real errors.
        return cli.exit(e);
    }
    // Empty text means no size was given, so the defaults in Options stand.
    if (!window.empty()) {
        auto size = ParseWindowSize(window);
        if (!size) {
            std::fprintf(stderr, "--window: expected WxH with whole numbers from 1 to 16384, got \"%s\"\n", window.c_str());
            return 2;
        }
        o.windowWidth = size->first;
        o.windowHeight = size->second;
    }
    return o;
}

}  // namespace vor::app
