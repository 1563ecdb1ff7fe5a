/*
 * Assembles a headless world with null display, renderer and audio plus an input system, and takes
 * them apart again. The constructor resets the global tables and installs the display before
 * building the systems on the world. The destructor tears the objects down first, then the
 * systems, then the global state.
 */
#include "engine/testing/HeadlessHost.h"

#include <stdexcept>

#include "engine/render/Layers.h"

namespace engine::testing {
namespace {
void ResetTables() {
    LayerMask::ResetNames();
    SortingLayer::Reset();
    QualitySettings::Reset();
}
}  // namespace

HeadlessHost::HeadlessHost(HeadlessHostOptions options)
    : headless_(options.world), display_(std::move(options.display)) {
    ResetTables();
    Screen::Install(&display_);
    auto renderer = std::make_unique<NullRenderer>();
    // Kept before ownership moves into the RenderSystem; the raw pointer is valid only as long as
    // render_.
    renderer_ = renderer.get();
    render_ = std::make_unique<RenderSystem>(headless_.world(), std::move(renderer));
    auto audio = std::make_unique<NullAudio>();
    audio_ = audio.get();
    audioSystem_ = std::make_unique<AudioSystem>(headless_.world(), std::move(audio));
    input_ = std::make_unique<InputSystem>(headless_.world());
}

HeadlessHost::~HeadlessHost() {
    // Objects go while the systems they talk to still stand.
    headless_.world().lifecycle().Teardown();
    if (script_) input_->RemoveSource(script_.get());
    input_.reset();
    audioSystem_.reset();
    render_.reset();
    Screen::Install(nullptr);
    ResetTables();
}

ScriptedInput& HeadlessHost::PlayScript(const std::string& text) {
    auto script = ScriptedInput::Parse(text, "script");
    if (!script) throw std::runtime_error(script.error().message);
    // The input system holds a raw pointer, so the old script is removed before the assignment
    // destroys it. A parse error throws earlier and leaves the old script playing.
    if (script_) input_->RemoveSource(script_.get());
    script_ = std::move(script).value();
    input_->AddSource(script_.get());
    return *script_;
}

}  // namespace engine::testing
