/*
 * Draws a sprite as textured quads in the world: one quad normally, up to nine when it is sliced.
 * The size and the sprite's pivot give a local rectangle, which both the bounds and the drawing
 * start from. Render cuts it into a grid of positions and matching texture coordinates, then
 * transforms each cell and adds it to the batch.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawBatch.h"

namespace engine {

glm::vec2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Sliced && size_ != glm::vec2(0.0f)) return size_;
    return sprite_ ? sprite_->size() : glm::vec2(0.0f);
}

// Needs a sprite, so callers test for one first. Pivot (0.5, 0) and size (2, 1) give lo (-1, 0)
// and hi (1, 1).
void SpriteRenderer::LocalRect(glm::vec2& lo, glm::vec2& hi) const {
    const glm::vec2 s = size();
    lo = -sprite_->pivot() * s;
    hi = lo + s;
}

Bounds SpriteRenderer::bounds() const {
    const Transform* t = transform();
    if (!sprite_) return {t->position(), glm::vec3(0.0f)};
    glm::vec2 lo, hi;
    LocalRect(lo, hi);
    // Starts as a single point and grows by the other three corners; under rotation two opposite
    // corners would not be enough.
    Bounds b = Bounds::FromMinMax(t->TransformPoint({lo, 0.0f}), t->TransformPoint({lo, 0.0f}));
    b.Encapsulate(t->TransformPoint({hi.x, lo.y, 0.0f}));
    b.Encapsulate(t->TransformPoint({hi, 0.0f}));
    b.Encapsulate(t->TransformPoint({lo.x, hi.y, 0.0f}));
    return b;
}

void SpriteRenderer::Render(DrawBatch& batch) const {
    if (!sprite_ || !sprite_->texture()) return;
    const Sprite& sp = *sprite_;
    const Texture& tex = *sp.texture();
    glm::vec2 lo, hi;
    LocalRect(lo, hi);
    const glm::vec4 uv = sp.uvRect();  // left, top, right, bottom

    // Columns and rows of the grid: one cell when simple, three when sliced.
    float xs[4] = {lo.x, hi.x}, ys[4] = {lo.y, hi.y};
    float us[4] = {uv.x, uv.z}, vs[4] = {uv.w, uv.y};  // v from the bottom row up
    int cols = 1, rows = 1;
    if (drawMode_ == SpriteDrawMode::Sliced && sp.hasBorder()) {
        const glm::vec4 b = sp.border();  // pixels: left, bottom, right, top
        const float ppu = sp.pixelsPerUnit();
        const glm::vec2 s = hi - lo;
        // Borders shrink together when the size is smaller than both borders.
        const float fx = std::min(1.0f, (b.x + b.z) > 0.0f ? s.x * ppu / (b.x + b.z) : 1.0f);
        // With borders 16 + 16, density 100 and a height of 0.16, the factor is 16 / 32 = 0.5:
        // each border takes 0.08 and the middle row vanishes.
        const float fy = std::min(1.0f, (b.y + b.w) > 0.0f ? s.y * ppu / (b.y + b.w) : 1.0f);
        const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
        xs[0] = lo.x, xs[1] = lo.x + b.x * fx / ppu, xs[2] = hi.x - b.z * fx / ppu, xs[3] = hi.x;
        ys[0] = lo.y, ys[1] = lo.y + b.y * fy / ppu, ys[2] = hi.y - b.w * fy / ppu, ys[3] = hi.y;
        // Not scaled by fx or fy: a shrunken border still shows all its texels, squeezed.
        us[0] = uv.x, us[1] = uv.x + b.x / tw, us[2] = uv.z - b.z / tw, us[3] = uv.z;
        vs[0] = uv.w, vs[1] = uv.w - b.y / th, vs[2] = uv.y + b.w / th, vs[3] = uv.y;
        cols = rows = 3;
    }

    const glm::mat4& m = transform()->localToWorldMatrix();
    const float sx = flipX_ ? -1.0f : 1.0f, sy = flipY_ ? -1.0f : 1.0f;
    // Flipping negates local coordinates, so it mirrors about the pivot. Doing it after the grid
    // is laid out keeps xs and ys ascending for the test below.
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x * sx, y * sy, 0.0f, 1.0f)); };
    const Color32 c = ToColor32(color_);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < cols; ++col) {
            const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[r], y1 = ys[r + 1];
            // A border of zero or a middle with no room leaves an empty cell.
            if (x1 <= x0 || y1 <= y0) continue;
            const glm::vec3 corners[4] = {world(x0, y0), world(x1, y0), world(x1, y1), world(x0, y1)};
            const glm::vec2 uvs[4] = {{us[col], vs[r]}, {us[col + 1], vs[r]}, {us[col + 1], vs[r + 1]}, {us[col], vs[r + 1]}};
            batch.AddQuad(&tex, corners, uvs, c);
        }
    }
}

}  // namespace engine
