#pragma once
// A headless 1280 × 720 screen for the services' interface benchmarks: the built-in resources and
// types, the application's font, and drawing through the null backend. Exits the program when the
// font cannot be read.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"

namespace vor_bench {

class InterfaceScreen {
public:
    InterfaceScreen() {
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::RegisterRenderTypes();
        engine::ui::RegisterUITypes();
        auto font = engine::Font::FromFile(VOR_SOURCE_DIR "/resources/Fonts/DejaVuSans.ttf");
        if (!font) {
            std::fprintf(stderr, "font: %s\n", font.error().message.c_str());
            std::exit(1);
        }
        engine::ui::UIFonts::SetDefault(*font);
        display_.setSize({1280, 720});
        engine::Screen::Install(&display_);
        render_ = std::make_unique<engine::RenderSystem>(world_.world(), std::make_unique<engine::NullRenderer>());
    }
    ~InterfaceScreen() {
        render_.reset();
        engine::Screen::Install(nullptr);
    }

    engine::testing::HeadlessWorld& world() { return world_; }

private:
    engine::testing::HeadlessWorld world_;
    engine::NullDisplay display_;
    std::unique_ptr<engine::RenderSystem> render_;
};

}  // namespace vor_bench
