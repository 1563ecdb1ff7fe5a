/*
 * Opens a face for each size and style from the font's bytes, measures and renders text with it,
 * and caches the resulting textures. Text goes from Font::Open to an SDL surface, then to a
 * tightly packed Image and a Texture; TextCache::Get runs that path only on a miss. Both classes
 * drop their least recently used item when full, Font by a use counter and TextCache by the order
 * of a list.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Files.h"

namespace engine {
namespace {

// The static is initialised once, so a failed start is remembered and later calls fail as well.
bool EnsureTtf(std::string& error) {
    // SDL_ttf stays up for the life of the process; fonts may be closed at any time before that.
    static const bool ok = TTF_Init() == 0;
    if (!ok) error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return ok;
}

int TtfStyle(FontStyle s) {
    switch (s) {
        case FontStyle::Normal: return TTF_STYLE_NORMAL;
        case FontStyle::Bold: return TTF_STYLE_BOLD;
        case FontStyle::Italic: return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    }
    return TTF_STYLE_NORMAL;
}

}  // namespace

Result<std::shared_ptr<Font>> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::string error;
    if (!EnsureTtf(error)) return MakeError(name + ": " + error);
    std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
    // Opening one size proves that the bytes are a font before a caller gets the object. The face
    // stays in opened_, where HasGlyph finds it again.
    if (!font->Open(12, FontStyle::Normal)) return MakeError(font->name_ + ": not a readable font (" + TTF_GetError() + ")");
    return font;
}

Result<std::shared_ptr<Font>> Font::FromFile(const std::filesystem::path& path) {
    auto bytes = files::ReadBytes(path);
    if (!bytes) return bytes.error();
    return FromBytes(std::move(*bytes), path.string());
}

Font::~Font() {
    for (auto& [key, face] : opened_) TTF_CloseFont(face.font);
}

// Returns an open face or opens a new one; null for a size of 0 or less, or when SDL_ttf refuses.
// The Font keeps ownership and a later Open may close the face, so use the pointer at once and do
// not store it.
TTF_Font* Font::Open(int pointSize, FontStyle style) {
    if (pointSize <= 0 || bytes_.empty()) return nullptr;
    const auto key = std::make_pair(pointSize, style);
    if (auto it = opened_.find(key); it != opened_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    // Room is made before the insert, so the map does not grow past kMaxOpenFaces.
    if (opened_.size() >= kMaxOpenFaces) {
        auto oldest = std::min_element(opened_.begin(), opened_.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        opened_.erase(oldest);
    }
    // The stream points into bytes_ without copying, so bytes_ must not change while a face is
    // open. The 1 passed below hands the stream to SDL_ttf, which closes it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pointSize) : nullptr;
    if (!f) return nullptr;
    TTF_SetFontStyle(f, TtfStyle(style));
    opened_.emplace(key, Face{f, ++uses_});
    return f;
}

int Font::LineHeight(int pointSize) {
    TTF_Font* f = Open(pointSize, FontStyle::Normal);
    return f ? TTF_FontLineSkip(f) : 0;
}

int Font::Ascent(int pointSize) {
    TTF_Font* f = Open(pointSize, FontStyle::Normal);
    return f ? TTF_FontAscent(f) : 0;
}

bool Font::HasGlyph(char32_t codePoint) {
    if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
    // Coverage does not depend on the size: ask the size the font was checked at.
    TTF_Font* f = Open(12, FontStyle::Normal);
    const bool has = f && TTF_GlyphIsProvided32(f, codePoint) != 0;
    // Negative answers are remembered too, so a missing glyph is looked up once.
    glyphs_.emplace(codePoint, has);
    return has;
}

glm::ivec2 Font::Measure(std::string_view utf8, int pointSize, FontStyle style) {
    TTF_Font* f = Open(pointSize, style);
    if (!f) return {0, 0};
    // The copy supplies the terminating zero that a string_view does not promise.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

Result<TexturePtr> Font::Render(std::string_view utf8, int pointSize, FontStyle style, int wrapWidth) {
    if (utf8.empty()) return MakeError("no text to render");
    TTF_Font* f = Open(pointSize, style);
    if (!f) return MakeError(name_ + ": cannot open at size " + std::to_string(pointSize));
    const std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    // Text with a newline needs the wrapped renderer even without a wrap width; a width of 0 makes
    // it break at newlines only.
    SDL_Surface* s = wrapWidth > 0 || text.find('\n') != std::string::npos
                         ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)))
                         : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!s) return MakeError(name_ + ": text could not be rendered (" + TTF_GetError() + ")");
    // RGBA32 means the byte order R, G, B, A on either endianness, which is how Image stores
    // pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return MakeError(std::string("text surface conversion failed: ") + SDL_GetError());
    Image img{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
    // Rows are copied one at a time because a surface's pitch may be larger than its width × 4
    // bytes, while Image has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return Texture::FromImage(std::move(img), name_ + ":" + text.substr(0, 32));
}

// Mixes all five key fields. The map still compares whole keys, so a collision costs time but
// cannot return the wrong text.
std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(std::get<1>(k));
    h ^= std::hash<const void*>()(std::get<0>(k)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(std::get<2>(k)) * 31u + static_cast<std::size_t>(std::get<3>(k)) * 7u +
         static_cast<std::size_t>(std::get<4>(k)) * 131u;
    return h;
}

Result<TexturePtr> TextCache::Get(const FontPtr& font, std::string_view utf8, int pointSize, FontStyle style,
                                  int wrapWidth) {
    if (!font) return MakeError("no font");
    Key key{font.get(), std::string(utf8), pointSize, style, wrapWidth};
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.font.lock() == font) {
            ++hits_;
            // splice moves the list node without copying it, so the iterator kept in the entry
            // stays valid.
            ages_.splice(ages_.begin(), ages_, it->second.age);
            return it->second.texture;
        }
        // The list node goes first, because the iterator to it lives in the entry erased next.
        ages_.erase(it->second.age);
        entries_.erase(it);
    }
    ++misses_;
    auto texture = font->Render(utf8, pointSize, style, wrapWidth);
    // Failures are not cached: the same request tries again and counts as another miss.
    if (!texture) return texture;
    ages_.push_front(key);
    entries_.emplace(std::move(key), Entry{font, *texture, ages_.begin()});
    // Eviction follows the insert, so a capacity of 0 drops even the new entry; the caller still
    // gets its texture from the local result.
    while (entries_.size() > capacity_ && !ages_.empty()) {
        entries_.erase(ages_.back());
        ages_.pop_back();
    }
    return texture;
}

// The hit and miss counts carry on across a clear.
void TextCache::Clear() {
    entries_.clear();
    ages_.clear();
}

}  // namespace engine
