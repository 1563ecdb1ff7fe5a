#pragma once
// Scripted input for tests and end-to-end runs (`--input-script`): a small text file of timed
// taps, clicks, drags, keys and text, fed through the same path as real input.
//
//   # one action a line: <when> <action> <arguments>; '#' starts a comment
//   # <when>: seconds since the script began ("1.5" or "1.5s") or a frame number ("30f", the first is 1)
//   # positions: window pixels from the top-left corner, as in a screenshot
//   0.5  tap 640 360                 # a finger down, lifted on the next frame
//   1.0  click 640 360 1             # mouse button (0 left, the default; 1 right; 2 middle)
//   2.0  drag 100 100 400 100 0.5    # a finger from (100, 100) to (400, 100) over 0.5 s (or "10f")
//   3.0  key Escape                  # pressed, released on the next frame
//   3.5  keydown LeftShift           # held ...
//   4.0  keyup LeftShift             # ... until released
//   4.5  text Hello world            # the rest of the line, as typed text
//   5.0  scroll 0 -1                 # the mouse wheel
//   6.0  screenshot shots/board.png  # this frame, once drawn, to a PNG file (the rest of the line)
// Each action starts on the first frame at or after its time; actions due on one frame start in
// file order.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/Input.h"

namespace engine {

class ScriptedInput final : public InputSource {
public:
    struct When {
        double value = 0.0;
        bool frames = false;  ///< a frame number instead of seconds
    };
    enum class Kind { Tap, Click, Drag, Key, KeyDown, KeyUp, Text, Scroll, Screenshot };
    struct Action {
        When when;
        Kind kind = Kind::Tap;
        glm::vec2 from{0.0f}, to{0.0f};  ///< positions; `from` is the wheel delta for scrolls
        When duration;                    ///< drags
        int button = 0;
        KeyCode key = KeyCode::None;
        std::string text;  ///< typed text; the file of a screenshot
        int line = 0;
    };

    /// Errors name the script and line: "input.txt:3: unknown action \"tapp\"".
    static Result<std::unique_ptr<ScriptedInput>> Parse(const std::string& text, const std::string& name);
    static Result<std::unique_ptr<ScriptedInput>> Load(const std::filesystem::path& path);

    /// Emits what is due this frame. Time is the frame's unscaled time, counted from the first poll.
    void Poll(std::vector<InputEvent>& out) override;
    /// Every action has been played to its end.
    bool finished() const;
    /// The files of the screenshots due this frame, in file order; the host writes them once the
    /// frame is drawn. Each is given once.
    std::vector<std::filesystem::path> TakeScreenshots();
    const std::vector<Action>& actions() const { return actions_; }

private:
    struct ActiveDrag {
        const Action* action;
        std::int64_t finger;
        double startSeconds;
        std::uint64_t startFrame;
    };
    bool Due(const When& when) const;
    void Start(const Action& a, std::vector<InputEvent>& out);

    std::vector<Action> actions_;
    std::vector<bool> started_;
    std::vector<ActiveDrag> drags_;
    std::vector<std::filesystem::path> screenshots_;
    bool running_ = false;
    double startTime_ = 0.0;
    double now_ = 0.0;            ///< seconds since the first poll
    std::uint64_t frame_ = 0;     ///< polls so far, the current one included
    std::int64_t nextFinger_ = 1000;
};

}  // namespace engine
