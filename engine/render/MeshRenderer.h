#pragma once
// A textured quad in the world: a rectangle of `size` local units around its pivot, showing the
// `uvRect` area of its material's textures (0..1 from the bottom-left corner, before each
// texture's offset and scale). A picture cut into tiles is a set of these sharing one material,
// one area each. Sorted and culled like sprites.

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/render/Color32.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 s) { size_ = s; }
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 p) { pivot_ = p; }
    const Rect& uvRect() const { return uvRect_; }
    void setUvRect(const Rect& r) { uvRect_ = r; }
    /// Multiplies the material's colour (the see-through copy of a held piece lowers its alpha).
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }

    Bounds bounds() const override;
    void Render(DrawBatch& batch) const override;

    /// File fields: the renderer's, then material (a resource path), size, pivot, uvRect, color.
    static void Describe(assets::TypeBuilder<MeshRenderer>& t);

private:
    glm::vec2 size_{1.0f};
    glm::vec2 pivot_{0.5f};
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
    Color color_ = Color::white();
};

/// Adds a rectangle of local corners [lo, hi] under `toWorld`, textured by the layers of a
/// material over the area `uv` (v up): what mesh renderers and particles share.
void AddMaterialRect(DrawBatch& batch, const glm::mat4& toWorld, glm::vec2 lo, glm::vec2 hi, const Rect& uv,
                     const Material& material, const MaterialPropertyBlock* block, const Color& tint);

}  // namespace engine
