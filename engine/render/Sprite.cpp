/*
 * Makes sprites out of areas of a texture, one at a time from a definition or by name from a
 * sheet. A sheet starts as plain data: frames plus either a texture or a path to one. The first
 * call that asks for its texture, a sprite or the names runs Build, which finds the texture and
 * makes a sprite of each frame that passes its checks. Later calls read that stored result.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(SpriteDef def) : def_(std::move(def)) {
    // Only a rect that is empty on both axes becomes the whole texture; one 64 wide and 0 high
    // stays as given.
    if (def_.texture && def_.rect.width <= 0.0f && def_.rect.height <= 0.0f)
        def_.rect = Rect{0.0f, 0.0f, static_cast<float>(def_.texture->width()), static_cast<float>(def_.texture->height())};
    // size() divides by this, so zero or less falls back to 100.
    if (def_.pixelsPerUnit <= 0.0f) def_.pixelsPerUnit = 100.0f;
}

std::shared_ptr<Sprite> Sprite::Solid(Color color) {
    return Create({.name = "Solid", .texture = Texture::Solid(color), .pixelsPerUnit = 1.0f});
}

// A 64 x 64 rect at (64, 0) in a 256 x 128 texture gives {0.25, 0, 0.5, 0.5}.
glm::vec4 Sprite::uvRect() const {
    if (!def_.texture) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(def_.texture->width());
    const float h = static_cast<float>(def_.texture->height());
    return {def_.rect.x / w, def_.rect.y / h, def_.rect.xMax() / w, def_.rect.yMax() / h};
}

// Leaves out built_ and sprites_, so the copy builds its own sprites on first use. A texture
// already found is shared.
SpriteSheet::SpriteSheet(const SpriteSheet& other)
    : DataAsset(other),
      texturePath_(other.texturePath_),
      texture_(other.texture_),
      pixelsPerUnit_(other.pixelsPerUnit_),
      filter_(other.filter_),
      frames_(other.frames_) {}

std::shared_ptr<SpriteSheet> SpriteSheet::Create(TexturePtr texture, std::vector<SpriteFrame> frames,
                                                 float pixelsPerUnit) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture_ = std::move(texture);
    sheet->frames_ = std::move(frames);
    sheet->pixelsPerUnit_ = pixelsPerUnit;
    // Build applies filter_ only to a texture it takes from the path, so here the field follows
    // the texture instead.
    if (sheet->texture_) sheet->filter_ = sheet->texture_->filterMode();
    return sheet;
}

void SpriteSheet::Describe(assets::TypeBuilder<SpriteSheet>& t) {
    t.Field("texture", &SpriteSheet::texturePath_)
        .Field("pixelsPerUnit", &SpriteSheet::pixelsPerUnit_)
        .Field("filter", &SpriteSheet::filter_)
        .Field("sprites", &SpriteSheet::frames_);
}

TexturePtr SpriteSheet::texture() const {
    Build();
    return texture_;
}

void SpriteSheet::Build() const {
    if (built_) return;
    // Set before the work, so a missing texture is logged once and not tried again; the sheet then
    // stays without sprites.
    built_ = true;
    auto* self = const_cast<SpriteSheet*>(this);
    const std::string what = "Sprite sheet \"" + (name().empty() ? std::string("(made in code)") : name()) + "\"";
    if (!texture_) {
        if (!texturePath_.HasPath()) {
            Log::Error(what + " names no texture");
            return;
        }
        if (!texturePath_.Get()) {
            Log::Error(what + ": texture \"" + texturePath_.path() + "\" could not be loaded");
            return;
        }
        // Shares the cached texture, so the sprites keep it alive whatever the cache does.
        self->texture_ = texturePath_.Get()->shared_from_this();
        self->texture_->setFilterMode(filter_);
    }
    const float ppuSheet = pixelsPerUnit_ > 0.0f ? pixelsPerUnit_ : 100.0f;
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    for (const SpriteFrame& f : frames_) {
        const std::string where = what + ", sprite \"" + f.name + "\": ";
        const Rect& r = f.rect;
        const glm::vec4& b = f.border;
        // The checks run in order and log only the first problem. Of two valid frames with one
        // name the first wins, while a refused frame does not reserve its name.
        if (f.name.empty()) {
            Log::Error(what + ": a sprite has no name");
        } else if (sprites_.count(f.name)) {
            Log::Error(where + "listed twice");
        } else if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.xMax() > tw || r.yMax() > th) {
            Log::Error(where + "its rect lies outside the " + std::to_string(texture_->width()) + " x " +
                       std::to_string(texture_->height()) + " texture");
        } else if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0 || b.x + b.z > r.width || b.y + b.w > r.height) {
            // Opposite borders may just meet: 32 + 32 fits a width of 64, 40 + 32 does not.
            Log::Error(where + "its border does not fit its rect");
        } else {
            sprites_.emplace(f.name, Sprite::Create({.name = f.name,
                                                     .texture = texture_,
                                                     .rect = r,
                                                     .pivot = f.pivot,
                                                     .pixelsPerUnit = f.pixelsPerUnit > 0.0f ? f.pixelsPerUnit : ppuSheet,
                                                     .border = b}));
        }
    }
}

SpritePtr SpriteSheet::Get(const std::string& name) const {
    Build();
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteSheet::names() const {
    Build();
    std::vector<std::string> out;
    // The map gives the names sorted, not in the sheet's order, and without the refused frames.
    for (const auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

}  // namespace engine
