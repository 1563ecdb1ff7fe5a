#pragma once
// A 2D light: a round glow of `color` around its object, `range` world units in radius, added to
// what is drawn beneath it. `intensity` scales the glow; above 1 the glow is added again, up to 4
// times.

#include "engine/render/Renderer.h"

namespace engine {

class Light2D : public Renderer {
public:
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float v) { intensity_ = v; }
    float range() const { return range_; }
    void setRange(float r) { range_ = r; }

    Bounds bounds() const override;
    void Render(DrawBatch& batch) const override;

    /// File fields: the renderer's, then color, intensity, range.
    static void Describe(assets::TypeBuilder<Light2D>& t);

private:
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 1.0f;
};

}  // namespace engine
