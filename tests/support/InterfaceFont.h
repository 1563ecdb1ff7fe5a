#pragma once
// The interface tests' text: the application's font (DejaVu Sans from the built-in resources),
// loaded once for the test program and set as the toolkit's default.

#include "engine/render/Font.h"
#include "engine/ui/text/Fonts.h"

namespace vor_test {

inline void UseApplicationFont() {
    static const engine::FontPtr font = [] {
        auto f = engine::Font::FromFile(VOR_SOURCE_DIR "/resources/Fonts/DejaVuSans.ttf");
        return f ? *f : nullptr;
    }();
    engine::ui::UIFonts::SetDefault(font);
}

}  // namespace vor_test
