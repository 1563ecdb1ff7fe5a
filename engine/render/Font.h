#pragma once
// TrueType text on SDL2_ttf, for the widget toolkit: a font read once from its bytes, opened at
// each point size asked, rendered to white textures (alpha is the glyph coverage) that are tinted
// when drawn. `TextCache` keeps recent renderings. Main thread only.

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Enums.h"
#include "engine/core/Result.h"
#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Numeric values kept for scene files.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
inline constexpr assets::EnumEntry<FontStyle> kFontStyleNames[] = {{"Normal", FontStyle::Normal},
                                                                   {"Bold", FontStyle::Bold},
                                                                   {"Italic", FontStyle::Italic},
                                                                   {"BoldAndItalic", FontStyle::BoldAndItalic}};
constexpr assets::EnumTable<FontStyle> DescribeEnum(FontStyle) { return {"FontStyle", kFontStyleNames}; }

class Font : public std::enable_shared_from_this<Font> {
public:
    static Result<std::shared_ptr<Font>> FromBytes(std::vector<std::uint8_t> bytes, std::string name);
    static Result<std::shared_ptr<Font>> FromFile(const std::filesystem::path& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    /// Pixels from one baseline to the next at a point size; 0 when the size cannot be opened.
    int LineHeight(int pointSize);
    /// Pixels from the top of a line to its baseline.
    int Ascent(int pointSize);
    /// Whether the font draws the code point with a glyph of its own (not the missing-glyph box).
    bool HasGlyph(char32_t codePoint);
    /// The size of one line of text in pixels.
    glm::ivec2 Measure(std::string_view utf8, int pointSize, FontStyle style = FontStyle::Normal);
    /// White text on transparency. `wrapWidth` > 0 wraps lines at that many pixels; "\n" always
    /// breaks. Empty text is an error (there is nothing to draw).
    Result<TexturePtr> Render(std::string_view utf8, int pointSize, FontStyle style = FontStyle::Normal,
                              int wrapWidth = 0);

    /// Sizes and styles open now; at most 32, the least recently used closed first.
    std::size_t openFaces() const { return opened_.size(); }

private:
    Font(std::vector<std::uint8_t> bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}
    TTF_Font* Open(int pointSize, FontStyle style);

    std::vector<std::uint8_t> bytes_;  ///< SDL_ttf reads glyphs from these while the font lives
    std::string name_;
    struct Face {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    /// Faces opened at most; past it the least recently used is closed.
    static constexpr std::size_t kMaxOpenFaces = 32;
    std::map<std::pair<int, FontStyle>, Face> opened_;
    std::uint64_t uses_ = 0;
    std::unordered_map<char32_t, bool> glyphs_;  ///< code points asked so far
};

using FontPtr = std::shared_ptr<Font>;

/// Rendered texts by (font, text, size, style, wrap), the least recently used dropped first.
class TextCache {
public:
    explicit TextCache(std::size_t capacity = 512) : capacity_(capacity) {}
    Result<TexturePtr> Get(const FontPtr& font, std::string_view utf8, int pointSize,
                           FontStyle style = FontStyle::Normal, int wrapWidth = 0);
    std::size_t size() const { return entries_.size(); }
    std::size_t hits() const { return hits_; }
    std::size_t misses() const { return misses_; }
    void Clear();

private:
    using Key = std::tuple<const Font*, std::string, int, FontStyle, int>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<Font> font;  ///< a new font at a dead one's address must not match
        TexturePtr texture;
        std::list<Key>::iterator age;
    };
    std::size_t capacity_;
    std::list<Key> ages_;  ///< most recent first
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t hits_ = 0, misses_ = 0;
};

}  // namespace engine
