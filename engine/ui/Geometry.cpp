/*
 * Collects the textured quads of a widget and cuts quads against a clip rectangle, fading them
 * near its edges. Quads carry raw texture pointers, so the geometry keeps a separate list of
 * owning pointers beside them. Clipping finds the quad's bounding box, intersects it with the
 * clip, splits the visible part into a grid at the soft-edge cuts, and emits one quad per grid
 * cell with its own alpha and interpolated texture coordinates.
 */
#include "engine/ui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Null and already held textures are skipped, so many quads of one texture add a single entry.
// AddRect does not call this; it stores just the raw pointer.
void UIGeometry::Hold(const TexturePtr& texture) {
    if (texture && std::find(textures_.begin(), textures_.end(), texture) == textures_.end())
        textures_.push_back(texture);
}

void UIGeometry::AddRect(const Texture* texture, engine::Rect area, glm::vec2 uvMin, glm::vec2 uvMax, Color color,
                         bool ownColor, BlendMode blend) {
    UIQuad q;
    q.texture = texture;
    q.pos[0] = {area.xMin(), area.yMin()};
    q.pos[1] = {area.xMax(), area.yMin()};
    q.pos[2] = {area.xMax(), area.yMax()};
    q.pos[3] = {area.xMin(), area.yMax()};
    q.uv[0] = {uvMin.x, uvMin.y};
    q.uv[1] = {uvMax.x, uvMin.y};
    q.uv[2] = {uvMax.x, uvMax.y};
    q.uv[3] = {uvMin.x, uvMax.y};
    q.color = color;
    q.ownColor = ownColor;
    q.blend = blend;
    quads_.push_back(q);
}

// Disjoint rectangles give a zero size, not a negative one: spans 0..10 and 20..30 give start 20
// and width 0.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Shared edges count as inside here, while in RectOutside a rectangle that merely touches the
// clip's edge is already outside.
bool RectInside(const engine::Rect& r, const engine::Rect& clip) {
    return r.xMin() >= clip.xMin() && r.xMax() <= clip.xMax() && r.yMin() >= clip.yMin() && r.yMax() <= clip.yMax();
}

bool RectOutside(const engine::Rect& r, const engine::Rect& clip) {
    return r.xMax() <= clip.xMin() || r.xMin() >= clip.xMax() || r.yMax() <= clip.yMin() || r.yMin() >= clip.yMax();
}

namespace {

// Tolerance for deciding that a corner lies on a side of its bounding box, in the units of the
// positions.
constexpr float kEps = 1e-3f;

/// Cut positions across [lo, hi] of the visible part, with soft bands at both clip edges.
void Cuts(float lo, float hi, float clipLo, float clipHi, float soft, std::vector<float>& out) {
    out.clear();
    out.push_back(lo);
    if (soft > 0.0f) {
        // Bands are about 2 units wide, from 1 to 8 of them: softness 10 gives 5 bands of 2 units,
        // softness 40 gives 8 bands of 5.
        const int bands = std::clamp(static_cast<int>(std::ceil(soft / 2.0f)), 1, 8);
        for (int k = 1; k <= bands; ++k) {
            const float a = clipLo + soft * static_cast<float>(k) / static_cast<float>(bands);
            const float b = clipHi - soft * static_cast<float>(k) / static_cast<float>(bands);
            // Cuts outside the visible span are dropped, so lo stays the smallest entry and hi can
            // be appended after the sort.
            if (a > lo && a < hi) out.push_back(a);
            if (b > lo && b < hi) out.push_back(b);
        }
        // Cuts from both edges are pushed alternately, and the two soft zones may overlap in a
        // narrow clip, so they need sorting. Equal cuts can remain; ClipQuad skips the empty
        // strips they make.
        std::sort(out.begin(), out.end());
    }
    out.push_back(hi);
}

// The ramps of both edges multiply: in a clip of 0..100 with softness 10, x = 5 gives 0.5; in a
// clip of 0..10 it gives 0.5 * 0.5 = 0.25.
float Fade(float x, float clipLo, float clipHi, float soft) {
    if (soft <= 0.0f) return 1.0f;
    return std::clamp((x - clipLo) / soft, 0.0f, 1.0f) * std::clamp((clipHi - x) / soft, 0.0f, 1.0f);
}

}  // namespace

bool ClipQuad(const UIQuad& quad, const ClipRegion& region, std::vector<UIQuad>& out) {
    float minX = quad.pos[0].x, maxX = minX, minY = quad.pos[0].y, maxY = minY;
    for (const glm::vec2& p : quad.pos) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The texture coordinates at each corner of the box, found by where each corner lies.
    glm::vec2 uvAt[2][2];
    bool seen[2][2] = {};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = quad.pos[i];
        const bool atMinX = std::abs(p.x - minX) < kEps, atMaxX = std::abs(p.x - maxX) < kEps;
        const bool atMinY = std::abs(p.y - minY) < kEps, atMaxY = std::abs(p.y - maxY) < kEps;
        // A corner away from the box's sides means a rotated or skewed quad. Nothing has been
        // appended yet, so the caller can still draw the original.
        if (!(atMinX || atMaxX) || !(atMinY || atMaxY)) return false;
        // In a box thinner than the tolerance the min side wins for every corner, which leaves the
        // max side unseen and fails the check below.
        const int ix = atMinX ? 0 : 1, iy = atMinY ? 0 : 1;
        uvAt[ix][iy] = quad.uv[i];
        seen[ix][iy] = true;
    }
    if (!(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1])) return false;  // a triangle or a degenerate box

    const engine::Rect box{minX, minY, maxX - minX, maxY - minY};
    const engine::Rect& clip = region.rect;
    const engine::Rect vis = Intersect(box, clip);
    // Fully clipped counts as handled: true with nothing appended.
    if (vis.width <= 0.0f || vis.height <= 0.0f) return true;

    // Kept between calls to reuse their memory; Cuts clears them first.
    static thread_local std::vector<float> xs, ys;
    Cuts(vis.xMin(), vis.xMax(), clip.xMin(), clip.xMax(), region.softness.x, xs);
    Cuts(vis.yMin(), vis.yMax(), clip.yMin(), clip.yMax(), region.softness.y, ys);
    // Blends between the four corner coordinates, so mirrored or turned texture areas survive the
    // cutting.
    auto uv = [&](float x, float y) {
        const float s = box.width > 0.0f ? (x - box.x) / box.width : 0.0f;
        const float t = box.height > 0.0f ? (y - box.y) / box.height : 0.0f;
        const glm::vec2 bottom = uvAt[0][0] + (uvAt[1][0] - uvAt[0][0]) * s;
        const glm::vec2 top = uvAt[0][1] + (uvAt[1][1] - uvAt[0][1]) * s;
        return bottom + (top - bottom) * t;
    };
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        const float y0 = ys[j], y1 = ys[j + 1];
        if (y1 - y0 <= 0.0f) continue;
        // One alpha per band, taken at its middle: softness 10 gives 0.1, 0.3, 0.5, 0.7 and 0.9
        // going inwards.
        const float fy = Fade((y0 + y1) * 0.5f, clip.yMin(), clip.yMax(), region.softness.y);
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const float x0 = xs[i], x1 = xs[i + 1];
            if (x1 - x0 <= 0.0f) continue;
            const float f = fy * Fade((x0 + x1) * 0.5f, clip.xMin(), clip.xMax(), region.softness.x);
            if (f <= 0.0f) continue;
            UIQuad q;
            q.texture = quad.texture;
            q.pos[0] = {x0, y0}, q.pos[1] = {x1, y0}, q.pos[2] = {x1, y1}, q.pos[3] = {x0, y1};
            q.uv[0] = uv(x0, y0), q.uv[1] = uv(x1, y0), q.uv[2] = uv(x1, y1), q.uv[3] = uv(x0, y1);
            q.color = quad.color;
            q.color.a *= f;
            q.ownColor = quad.ownColor;
            q.blend = quad.blend;
            // `quad` must not be an element of `out`, as growing the vector may move it while it
            // is still being read.
            out.push_back(q);
        }
    }
    return true;
}

}  // namespace engine::ui
