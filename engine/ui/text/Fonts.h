#pragma once
// The toolkit's fonts and the caches of text work: the default font (the built-in resource
// "Fonts/DejaVuSans"), widths of measured texts, line metrics, and the textures of rendered texts.
// Labels hold the textures they draw, so the caches may drop them at any time. Main thread only.

#include <string>
#include <string_view>

#include "engine/render/Font.h"

namespace engine::ui {

class UIFonts {
public:
    static constexpr std::string_view kDefaultFontPath = "Fonts/DejaVuSans";

    /// The default font; null (logged once) when the resource is missing.
    static FontPtr Default();
    static void SetDefault(FontPtr font);
    /// A font by resource path; null (logged) when it cannot be loaded.
    static FontPtr Load(std::string_view resourcePath);

    /// Width in pixels of one line of text (cached).
    static float Width(const FontPtr& font, std::string_view text, int size, FontStyle style);
    static float LineHeight(const FontPtr& font, int size);
    static float Ascent(const FontPtr& font, int size);
    /// The rendered text (cached); null for empty text or a failure (logged).
    static TexturePtr Render(const FontPtr& font, std::string_view text, int size, FontStyle style);

    static TextCache& textures();
    /// Drops every cached width, metric and texture (and the default font).
    static void ClearCaches();
};

}  // namespace engine::ui
