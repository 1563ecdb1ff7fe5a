/*
 * Chooses fonts for characters, measures lines and renders text, keeping the results in one shared
 * Caches object reached through C(). SplitByFont asks FontFor for the font of a character and
 * joins neighbours into runs; MixedWidth splits a line that way and adds up Width, which measures
 * with exactly the font it is given. Default and Fallbacks load on first use, and a tried flag for
 * each stops a failed load from being repeated. The setters raise the same flags, so their fonts
 * stay in place until ClearCaches lowers them.
 */
#include "engine/ui/text/Fonts.h"

#include <cstdio>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <unicode/uchar.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/text/Utf8.h"

namespace engine::ui {
namespace {

/// Beyond this many measured texts the width cache starts over (typing and scrolling lists keep
/// adding new texts).
constexpr std::size_t kMaxWidths = 65536;
constexpr std::size_t kTextureCapacity = 4096;

// The font is a raw pointer, so a key does not keep it alive. The weak pointer stored beside each
// width tells a dead font from a new one at the same address.
struct WidthKey {
    const Font* font;
    int size;
    FontStyle style;
    std::string text;
    bool operator==(const WidthKey&) const = default;
};
struct WidthKeyHash {
    std::size_t operator()(const WidthKey& k) const {
        std::size_t h = std::hash<std::string>()(k.text);
        h ^= std::hash<const void*>()(k.font) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h ^ (static_cast<std::size_t>(k.size) * 131u + static_cast<std::size_t>(k.style));
    }
};

struct Caches {
    FontPtr defaultFont;
    bool defaultTried = false;
    std::vector<FontPtr> fallbacks;
    bool fallbacksTried = false;
    std::unordered_set<char32_t> warned;  ///< code points no font has, already logged
    std::unordered_map<WidthKey, std::pair<std::weak_ptr<Font>, float>, WidthKeyHash> widths;
    std::map<std::pair<const Font*, int>, std::pair<float, float>> metrics;  ///< line height, ascent
    TextCache textures{kTextureCapacity};
};

// Built on the first call, so nothing here depends on the order in which static objects start up.
Caches& C() {
    static Caches c;
    return c;
}

std::pair<float, float> Metrics(const FontPtr& font, int size) {
    auto& m = C().metrics;
    const auto key = std::make_pair(font.get(), size);
    if (auto it = m.find(key); it != m.end()) return it->second;
    const std::pair<float, float> v{static_cast<float>(font->LineHeight(size)), static_cast<float>(font->Ascent(size))};
    m.emplace(key, v);
    return v;
}

}  // namespace

FontPtr UIFonts::Default() {
    Caches& c = C();
    if (!c.defaultFont && !c.defaultTried) {
        // Raised before the load, so a missing font is tried and logged once and later calls
        // return null at once.
        c.defaultTried = true;
        c.defaultFont = Load(kDefaultFontPath);
    }
    return c.defaultFont;
}

void UIFonts::SetDefault(FontPtr font) {
    C().defaultFont = std::move(font);
    // A null font counts as tried too: after SetDefault(nullptr) Default() returns null instead of
    // loading the built-in font.
    C().defaultTried = true;
}

FontPtr UIFonts::Load(std::string_view path) {
    auto font = assets::Resources::TryLoad<Font>(path);
    if (!font) {
        Log::Error("Font '" + std::string(path) + "' could not be loaded: " + font.error().message);
        return nullptr;
    }
    return font.value()->shared_from_this();
}

const std::vector<FontPtr>& UIFonts::Fallbacks() {
    Caches& c = C();
    if (!c.fallbacksTried) {
        c.fallbacksTried = true;
        for (std::string_view path : kFallbackFontPaths) {
            // Checked before Load so that an absent font gives only a warning; Load's error is
            // left for one that exists but cannot be loaded.
            if (!assets::Resources::Exists<Font>(path)) {
                Log::Warning("Fallback font '" + std::string(path) + "' is missing; its characters draw as boxes");
                continue;
            }
            if (FontPtr f = Load(path)) c.fallbacks.push_back(std::move(f));
        }
    }
    return c.fallbacks;
}

void UIFonts::SetFallbacks(std::vector<FontPtr> fonts) {
    C().fallbacks = std::move(fonts);
    C().fallbacksTried = true;
}

FontPtr UIFonts::FontFor(const FontPtr& font, char32_t cp) {
    // A null font comes straight back as null, without trying the default or the fallbacks.
    if (!font || font->HasGlyph(cp)) return font;
    if (const FontPtr& d = Default(); d && d != font && d->HasGlyph(cp)) return d;
    for (const FontPtr& f : Fallbacks())
        if (f != font && f->HasGlyph(cp)) return f;
    // insert reports true only for a code point not yet in the set, so drawing the same text again
    // does not repeat the warning.
    if (C().warned.insert(cp).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        Log::Warning(std::string("No font has a glyph for ") + code + "; it is drawn as a box");
    }
    return font;
}

// The runs adjoin and cover the whole text. With a Latin font and a CJK fallback, "ab 中" gives
// [0,3) and [3,6): the space stays with "ab" and the last character takes three bytes. The font
// must not be null, because the last run's font is asked for glyphs.
void UIFonts::SplitByFont(const FontPtr& font, std::string_view text, std::vector<FontRun>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(text, i);
        if (!out.empty()) {
            // Spaces, controls and marks go with what they follow, where that font has them.
            const std::int8_t type = u_charType(static_cast<UChar32>(cp));
            const bool sticky = u_isUWhiteSpace(static_cast<UChar32>(cp)) || type == U_NON_SPACING_MARK ||
                                type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_CONTROL_CHAR;
            // Controls below 0x20, such as a tab or newline, join the run without a glyph check,
            // so they neither switch fonts nor cause a missing-glyph warning.
            if (sticky && (cp < 0x20 || out.back().font->HasGlyph(cp))) {
                out.back().end = i;
                continue;
            }
        }
        FontPtr f = FontFor(font, cp);
        if (!out.empty() && out.back().font == f) {
            out.back().end = i;
        } else {
            out.push_back({std::move(f), start, i});
        }
    }
}

float UIFonts::MixedWidth(const FontPtr& font, std::string_view text, int size, FontStyle style) {
    if (!font || text.empty()) return 0.0f;
    // Kept between calls to reuse its memory; SplitByFont clears it first.
    static thread_local std::vector<FontRun> runs;
    SplitByFont(font, text, runs);
    if (runs.size() == 1) return Width(runs[0].font, text, size, style);
    float w = 0.0f;
    for (const FontRun& r : runs) w += Width(r.font, text.substr(r.begin, r.end - r.begin), size, style);
    return w;
}

float UIFonts::Width(const FontPtr& font, std::string_view text, int size, FontStyle style) {
    if (!font || text.empty()) return 0.0f;
    Caches& c = C();
    WidthKey key{font.get(), size, style, std::string(text)};
    // An entry counts only while its weak pointer still leads to this very font; otherwise the
    // text is measured again and insert_or_assign replaces the stale entry.
    if (auto it = c.widths.find(key); it != c.widths.end() && it->second.first.lock() == font) return it->second.second;
    if (c.widths.size() >= kMaxWidths) c.widths.clear();
    const float w = static_cast<float>(font->Measure(text, size, style).x);
    c.widths.insert_or_assign(std::move(key), std::make_pair(std::weak_ptr<Font>(font), w));
    return w;
}

float UIFonts::LineHeight(const FontPtr& font, int size) { return font ? Metrics(font, size).first : 0.0f; }
float UIFonts::Ascent(const FontPtr& font, int size) { return font ? Metrics(font, size).second : 0.0f; }

TexturePtr UIFonts::Render(const FontPtr& font, std::string_view text, int size, FontStyle style) {
    if (!font || text.empty()) return nullptr;
    auto t = C().textures.Get(font, text, size, style);
    if (!t) {
        Log::Error("Text could not be rendered: " + t.error().message);
        return nullptr;
    }
    return *t;
}

TextCache& UIFonts::textures() { return C().textures; }

// Lowering the tried flags makes the next use load the fonts from their paths again, so fonts
// given to SetDefault or SetFallbacks must be set again afterwards.
void UIFonts::ClearCaches() {
    Caches& c = C();
    c.widths.clear();
    c.metrics.clear();
    c.textures.Clear();
    c.defaultFont.reset();
    c.defaultTried = false;
    c.fallbacks.clear();
    c.fallbacksTried = false;
    c.warned.clear();
}

}  // namespace engine::ui
