#pragma once
// The toolkit's fonts and the caches of text work: the default font (the built-in resource
// "Fonts/DejaVuSans"), the fallback fonts, widths of measured texts, line metrics, and the
// textures of rendered texts. Labels hold the textures they draw, so the caches may drop them at
// any time. Main thread only.
//
// Fallback: each character is drawn with the first font that has it, of the label's font, the
// default font, then the fallback list (Noto CJK, then a Thai font, when the build placed them
// among the resources). A character no font has is drawn by the label's font as its missing-glyph
// box, with one warning the first time that code point is met.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

    static constexpr std::string_view kFallbackFontPaths[] = {"Fonts/NotoSansCJK-Regular", "Fonts/Loma"};
    /// The fallback fonts, loaded from kFallbackFontPaths on first use (a missing one is logged
    /// once and left out).
    static const std::vector<FontPtr>& Fallbacks();
    static void SetFallbacks(std::vector<FontPtr> fonts);
    /// The font that draws `codePoint` for a label whose font is `font` (see above).
    static FontPtr FontFor(const FontPtr& font, char32_t codePoint);

    /// A stretch of text drawn with one font.
    struct FontRun {
        FontPtr font;
        std::size_t begin = 0, end = 0;  ///< bytes of the text
    };
    /// Cuts `text` into runs of one font each. Spaces and combining marks stay in the run before
    /// them when its font has them, so words and clusters are not cut.
    static void SplitByFont(const FontPtr& font, std::string_view text, std::vector<FontRun>& out);
    /// Width of one line of text drawn with fallback: the sum of its runs.
    static float MixedWidth(const FontPtr& font, std::string_view text, int size, FontStyle style);

    /// Width in pixels of one line of text (cached).
    static float Width(const FontPtr& font, std::string_view text, int size, FontStyle style);
    static float LineHeight(const FontPtr& font, int size);
    static float Ascent(const FontPtr& font, int size);
    /// The rendered text (cached); null for empty text or a failure (logged).
    static TexturePtr Render(const FontPtr& font, std::string_view text, int size, FontStyle style);

    static TextCache& textures();
    /// Drops every cached width, metric and texture (and the default and fallback fonts, and the
    /// record of warned code points).
    static void ClearCaches();
};

}  // namespace engine::ui
