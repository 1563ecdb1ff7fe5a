#include "engine/ui/text/Fonts.h"

#include <map>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine::ui {
namespace {

/// Beyond this many measured texts the width cache starts over (typing and scrolling lists keep
/// adding new texts).
constexpr std::size_t kMaxWidths = 65536;
constexpr std::size_t kTextureCapacity = 4096;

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
    std::unordered_map<WidthKey, std::pair<std::weak_ptr<Font>, float>, WidthKeyHash> widths;
    std::map<std::pair<const Font*, int>, std::pair<float, float>> metrics;  ///< line height, ascent
    TextCache textures{kTextureCapacity};
};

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
        c.defaultTried = true;
        c.defaultFont = Load(kDefaultFontPath);
    }
    return c.defaultFont;
}

void UIFonts::SetDefault(FontPtr font) {
    C().defaultFont = std::move(font);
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

float UIFonts::Width(const FontPtr& font, std::string_view text, int size, FontStyle style) {
    if (!font || text.empty()) return 0.0f;
    Caches& c = C();
    WidthKey key{font.get(), size, style, std::string(text)};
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

void UIFonts::ClearCaches() {
    Caches& c = C();
    c.widths.clear();
    c.metrics.clear();
    c.textures.Clear();
    c.defaultFont.reset();
    c.defaultTried = false;
}

}  // namespace engine::ui
