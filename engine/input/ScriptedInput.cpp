/*
 * Plays back a text script as input events. Parse turns each line into an Action with a start
 * time, and Load does the same for a file. Poll, called once a frame as an input source, advances
 * the script's clock and frame count, moves the running drags, then starts the actions that have
 * become due. Running drags point into actions_, so that list must not change once playback has
 * begun. Screenshot requests produce no event; they collect until TakeScreenshots is called.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Splits on any whitespace, which also drops the carriage return of a Windows line ending.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a number: "12px" stops early at p and is refused, and so are infinities
// and NaN, which from_chars can parse.
bool ParseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A trailing f means frames, and s or no suffix means seconds: "30f" is frame 30, while "1.5" and
// "1.5s" are the same time. Negative values and fractional frames such as "2.5f" are refused.
bool ParseWhen(std::string s, ScriptedInput::When& out) {
    out.frames = false;
    if (!s.empty() && (s.back() == 'f' || s.back() == 's')) {
        out.frames = s.back() == 'f';
        s.pop_back();
    }
    return ParseNumber(s, out.value) && out.value >= 0.0 && (!out.frames || out.value == std::floor(out.value));
}

/// What follows the verb and one blank, without the line's trailing blanks.
std::string RestOfLine(const std::string& line, const std::string& when, const std::string& verb) {
    // The search starts behind the time word, so the match is the verb itself and not an earlier
    // piece of the line.
    const std::size_t at = line.find(verb, line.find(when) + when.size());
    std::string rest = line.substr(at + verb.size());
    // Just one separator is removed, so further leading blanks are kept: "0 text  hi" with two
    // blanks types " hi".
    if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.erase(0, 1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
    return rest;
}

}  // namespace

// The first bad line ends parsing with an error prefixed by name and line number, and the partly
// built script is discarded.
Result<std::unique_ptr<ScriptedInput>> ScriptedInput::Parse(const std::string& text, const std::string& name) {
    auto script = std::make_unique<ScriptedInput>();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto fail = [&](const std::string& why) { return MakeError(name + ":" + std::to_string(lineNo) + ": " + why); };
        // A # starts a comment anywhere in the line, so typed text and screenshot paths cannot
        // contain one. Without a #, find gives npos and the whole line is kept.
        const std::string line = raw.substr(0, raw.find('#'));
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (w.size() < 2) return fail("expected \"<when> <action> ...\"");
        Action a;
        a.line = lineNo;
        if (!ParseWhen(w[0], a.when)) return fail("bad time \"" + w[0] + "\" (seconds, or frames with \"f\")");
        const std::string& verb = w[1];
        // Reads count consecutive words as numbers and fails if there are too few. Surplus words
        // are not noticed here, so callers also check the line's word count.
        auto numbers = [&](std::size_t from, std::size_t count, std::vector<double>& out) {
            if (w.size() < from + count) return false;
            out.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                if (!ParseNumber(w[from + i], out[i])) return false;
            return true;
        };
        std::vector<double> n;
        if (verb == "tap" || verb == "click") {
            a.kind = verb == "tap" ? Kind::Tap : Kind::Click;
            // A click of five words carries a button: "1 click 10 20 1" reads three numbers. A tap
            // always wants two, so a fifth word fails the size check below.
            const std::size_t want = verb == "click" && w.size() == 5 ? 3 : 2;
            if (!numbers(2, want, n) || w.size() != 2 + want) return fail(verb + " needs a position x y" + (verb == "click" ? " and an optional button" : ""));
            a.from = {n[0], n[1]};
            if (want == 3) {
                if (n[2] < 0 || n[2] > 31 || n[2] != std::floor(n[2])) return fail("bad mouse button");
                a.button = static_cast<int>(n[2]);
            }
        } else if (verb == "drag") {
            a.kind = Kind::Drag;
            if (w.size() != 7 || !numbers(2, 4, n)) return fail("drag needs x0 y0 x1 y1 duration");
            a.from = {n[0], n[1]};
            a.to = {n[2], n[3]};
            if (!ParseWhen(w[6], a.duration)) return fail("bad drag duration \"" + w[6] + "\"");
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            a.kind = verb == "key" ? Kind::Key : verb == "keydown" ? Kind::KeyDown : Kind::KeyUp;
            if (w.size() != 3) return fail(verb + " needs one key name");
            auto key = EnumFromName<KeyCode>(w[2]);
            // None is a valid name in the table, but the input state ignores that key, so the
            // script is refused rather than silently doing nothing.
            if (!key || *key == KeyCode::None) return fail("unknown key \"" + w[2] + "\"");
            a.key = *key;
        } else if (verb == "text" || verb == "screenshot") {
            a.kind = verb == "text" ? Kind::Text : Kind::Screenshot;
            a.text = RestOfLine(line, w[0], verb);
            if (a.text.empty()) return fail(verb == "text" ? "text needs something to type" : "screenshot needs a file");
        } else if (verb == "scroll") {
            a.kind = Kind::Scroll;
            if (w.size() != 4 || !numbers(2, 2, n)) return fail("scroll needs dx dy");
            a.from = {n[0], n[1]};
        } else {
            return fail("unknown action \"" + verb + "\"");
        }
        script->actions_.push_back(std::move(a));
    }
    // One flag per action at the same index, sized after the list is complete.
    script->started_.assign(script->actions_.size(), false);
    return script;
}

Result<std::unique_ptr<ScriptedInput>> ScriptedInput::Load(const std::filesystem::path& path) {
    auto text = files::ReadText(path);
    if (!text) return MakeError("input script " + path.string() + ": " + text.error().message);
    return Parse(*text, path.string());
}

bool ScriptedInput::Due(const When& when) const {
    // Uses at-or-after, since a frame rarely falls exactly on a given second. The small tolerance
    // keeps rounding in the time subtraction from delaying an action by a frame.
    return when.frames ? static_cast<double>(frame_) >= when.value : now_ + 1e-9 >= when.value;
}

// An empty script is finished at once. True means that all events have been handed over; the input
// state may still be holding back a release, and screenshots may still be waiting to be taken.
bool ScriptedInput::finished() const {
    return drags_.empty() && std::all_of(started_.begin(), started_.end(), [](bool b) { return b; });
}

void ScriptedInput::Start(const Action& a, std::vector<InputEvent>& out) {
    switch (a.kind) {
        case Kind::Tap: {
            // The input state holds the lift back to the next frame.
            const std::int64_t finger = nextFinger_++;
            out.push_back(TouchEvent{finger, TouchAction::Down, a.from});
            out.push_back(TouchEvent{finger, TouchAction::Up, a.from});
            break;
        }
        case Kind::Click:
            out.push_back(MouseMoveEvent{a.from});
            // Press and release go out together; the input state defers the release, so the click
            // spans two frames. Key below relies on the same rule.
            out.push_back(MouseButtonEvent{a.button, true, a.from});
            out.push_back(MouseButtonEvent{a.button, false, a.from});
            break;
        case Kind::Drag: {
            // A fresh id per gesture keeps overlapping drags and taps apart as separate touches.
            const std::int64_t finger = nextFinger_++;
            out.push_back(TouchEvent{finger, TouchAction::Down, a.from});
            drags_.push_back({&a, finger, now_, frame_});
            break;
        }
        case Kind::Key:
            out.push_back(KeyEvent{a.key, true});
            out.push_back(KeyEvent{a.key, false});
            break;
        // The key stays held until a matching keyup action.
        case Kind::KeyDown: out.push_back(KeyEvent{a.key, true}); break;
        case Kind::KeyUp: out.push_back(KeyEvent{a.key, false}); break;
        case Kind::Text: out.push_back(TextEvent{a.text}); break;
        case Kind::Scroll: out.push_back(MouseWheelEvent{a.from}); break;
        case Kind::Screenshot: screenshots_.emplace_back(a.text); break;
    }
}

// Hands over the collected paths and leaves the list empty, so a request is returned once.
std::vector<std::filesystem::path> ScriptedInput::TakeScreenshots() { return std::exchange(screenshots_, {}); }

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    const double t = Time::unscaledTime();
    // The script's time zero is the first Poll, not the moment it was loaded.
    if (!running_) {
        running_ = true;
        startTime_ = t;
    }
    now_ = t - startTime_;
    ++frame_;

    // Drags under way move first (one step a frame), so a drag begun this frame starts still.
    for (auto it = drags_.begin(); it != drags_.end();) {
        const Action& a = *it->action;
        // Fraction of the drag completed, in its own unit: a 10f drag begun at frame 5 is at 0.3
        // on frame 8, so from x 0 to 100 it stands at 30. A zero duration would divide by zero and
        // counts as complete instead.
        const double progress = a.duration.frames
                                    ? (a.duration.value > 0 ? (frame_ - it->startFrame) / a.duration.value : 1.0)
                                    : (a.duration.value > 0 ? (now_ - it->startSeconds) / a.duration.value : 1.0);
        const float p = static_cast<float>(std::clamp(progress, 0.0, 1.0));
        out.push_back(TouchEvent{it->finger, TouchAction::Move, a.from + (a.to - a.from) * p});
        if (p >= 1.0f) {
            // The lift can share a frame with the last move because the finger landed in an
            // earlier Poll and is past Began.
            out.push_back(TouchEvent{it->finger, TouchAction::Up, a.to});
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
    // Seconds and frames do not compare, so every action is checked each frame, in file order.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (started_[i] || !Due(actions_[i].when)) continue;
        // Marked before starting, so an action fires once although its time stays due from now on.
        started_[i] = true;
        Start(actions_[i], out);
    }
}

}  // namespace engine
