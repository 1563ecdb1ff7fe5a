#pragma once
// Draws a sprite at its object's transform: tinted by a colour (with alpha), mirrored on x or y
// around the pivot, and, in sliced mode, stretched to a size with its nine-slice borders kept.

#include <glm/vec2.hpp>

#include "engine/render/Color32.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Numeric values kept for scene files.
enum class SpriteDrawMode { Simple = 0, Sliced = 1 };
inline constexpr assets::EnumEntry<SpriteDrawMode> kSpriteDrawModeNames[] = {{"Simple", SpriteDrawMode::Simple},
                                                                             {"Sliced", SpriteDrawMode::Sliced}};
constexpr assets::EnumTable<SpriteDrawMode> DescribeEnum(SpriteDrawMode) { return {"SpriteDrawMode", kSpriteDrawModeNames}; }

class SpriteRenderer : public Renderer {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool v) { flipY_ = v; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void setDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    /// The drawn size in local units in sliced mode (the sprite's own size in simple mode).
    glm::vec2 size() const;
    void setSize(const glm::vec2& s) { size_ = s; }

    Bounds bounds() const override;
    void Render(DrawBatch& batch) const override;

    /// File fields: the renderer's, then sprite ({"sheet": "<sprite sheet>", "name": "<sprite>"} or
    /// {"texture": "<texture>"}), color, flipX, flipY, drawMode, size.
    static void Describe(assets::TypeBuilder<SpriteRenderer>& t);

private:
    /// The local rectangle (min, max) before flipping.
    void LocalRect(glm::vec2& lo, glm::vec2& hi) const;

    SpritePtr sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    glm::vec2 size_{0.0f};
};

}  // namespace engine
