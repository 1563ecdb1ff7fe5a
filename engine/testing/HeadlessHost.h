#pragma once
// A headless world with the host's null backends plugged in: a null display (a window size that
// tests choose), the null renderer (counts draws), the null audio backend (records calls) and the
// input system (tests post events or play input scripts through it). Resets the renderer's
// global tables (layers, sorting layers, quality) so tests start alike.

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine::testing {

struct HeadlessHostOptions {
    HeadlessOptions world;
    NullDisplayDef display;
};

class HeadlessHost {
public:
    explicit HeadlessHost(HeadlessHostOptions options = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void Step(int frames = 1) { headless_.Step(frames); }
    HeadlessWorld& headless() { return headless_; }
    LogCapture& log() { return headless_.log(); }

    NullDisplay& display() { return display_; }
    NullRenderer& renderer() { return *renderer_; }
    RenderSystem& render() { return *render_; }
    NullAudio& audio() { return *audio_; }
    InputSystem& input() { return *input_; }

    /// Plays an input script (see ScriptedInput.h) from the next frame on; a bad script fails the test.
    ScriptedInput& PlayScript(const std::string& text);

private:
    HeadlessWorld headless_;
    NullDisplay display_;
    NullRenderer* renderer_ = nullptr;
    NullAudio* audio_ = nullptr;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<AudioSystem> audioSystem_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<ScriptedInput> script_;
};

}  // namespace engine::testing
