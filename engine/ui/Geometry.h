#pragma once
// The quads a widget draws, in the widget's local space (interface units, the pivot at the
// origin), and the clipping of quads against a panel's rectangle with optional soft edges.
// Colours here multiply the widget's colour, so a colour change needs no rebuild.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine::ui {

/// Corners in order: bottom-left, bottom-right, top-right, top-left. A triangle repeats its last corner.
struct UIQuad {
    const Texture* texture = nullptr;  ///< null: a solid colour
    glm::vec2 pos[4];
    glm::vec2 uv[4];
    Color color = Color::white();
    /// The quad's colour replaces the widget's (markup colours); alpha still multiplies.
    bool ownColor = false;
    BlendMode blend = BlendMode::Alpha;
};

class UIGeometry {
public:
    void Clear() {
        quads_.clear();
        textures_.clear();
    }
    /// Keeps the texture alive as long as the geometry holds quads of it.
    void Hold(const TexturePtr& texture);
    /// An axis-aligned quad with an axis-aligned texture area (uv of the bottom-left and top-right).
    void AddRect(const Texture* texture, engine::Rect area, glm::vec2 uvMin, glm::vec2 uvMax, Color color,
                 bool ownColor = false, BlendMode blend = BlendMode::Alpha);
    void AddSolid(engine::Rect area, Color color) { AddRect(nullptr, area, {0, 0}, {1, 1}, color); }
    void Add(const UIQuad& quad) { quads_.push_back(quad); }

    const std::vector<UIQuad>& quads() const { return quads_; }
    bool empty() const { return quads_.empty(); }

private:
    std::vector<UIQuad> quads_;
    std::vector<TexturePtr> textures_;
};

/// A clip region in some space: the rectangle, and how many units at each side fade out.
struct ClipRegion {
    engine::Rect rect;
    glm::vec2 softness{0.0f};
};

/// Clips a quad whose corners form an axis-aligned rectangle (in the region's space) and appends
/// the visible parts to `out`. Soft edges are drawn as bands of falling alpha. Gives false when
/// the quad is not axis-aligned (the caller draws it unclipped when it is partly inside).
bool ClipQuad(const UIQuad& quad, const ClipRegion& region, std::vector<UIQuad>& out);

/// Whether a rectangle lies wholly inside / wholly outside the region's rectangle.
bool RectInside(const engine::Rect& r, const engine::Rect& clip);
bool RectOutside(const engine::Rect& r, const engine::Rect& clip);
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b);

}  // namespace engine::ui
