#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/MaterialDraw.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    const glm::vec2 lo = -pivot_ * size_, hi = lo + size_;
    Bounds b = Bounds::FromMinMax(t->TransformPoint({lo, 0.0f}), t->TransformPoint({lo, 0.0f}));
    b.Encapsulate(t->TransformPoint({hi.x, lo.y, 0.0f}));
    b.Encapsulate(t->TransformPoint({hi, 0.0f}));
    b.Encapsulate(t->TransformPoint({lo.x, hi.y, 0.0f}));
    return b;
}

void MeshRenderer::Render(DrawBatch& batch) const {
    const Material* m = sharedMaterial().get();
    if (!m) return;
    const glm::vec2 lo = -pivot_ * size_;
    AddMaterialRect(batch, transform()->localToWorldMatrix(), lo, lo + size_, uvRect_, *m,
                    propertyBlock().isEmpty() ? nullptr : &propertyBlock(), color_);
}

void AddMaterialRect(DrawBatch& batch, const glm::mat4& toWorld, glm::vec2 lo, glm::vec2 hi, const Rect& uv,
                     const Material& material, const MaterialPropertyBlock* block, const Color& tint) {
    MaterialLayer layers[kMaxMaterialLayers];
    const std::size_t n = MaterialLayers(material, block, tint, layers);
    for (std::size_t i = 0; i < n; ++i) {
        const MaterialLayer& layer = layers[i];
        const Color32 c = ToColor32(layer.color);
        const glm::vec2 a = glm::vec2(uv.xMin(), uv.yMin()) * layer.scale + layer.offset;
        const glm::vec2 b = glm::vec2(uv.xMax(), uv.yMax()) * layer.scale + layer.offset;
        ForEachRepeat(lo, hi, a, b, [&](glm::vec2 pl, glm::vec2 ph, glm::vec2 tl, glm::vec2 th) {
            const glm::vec3 corners[4] = {glm::vec3(toWorld * glm::vec4(pl.x, pl.y, 0.0f, 1.0f)),
                                          glm::vec3(toWorld * glm::vec4(ph.x, pl.y, 0.0f, 1.0f)),
                                          glm::vec3(toWorld * glm::vec4(ph.x, ph.y, 0.0f, 1.0f)),
                                          glm::vec3(toWorld * glm::vec4(pl.x, ph.y, 0.0f, 1.0f))};
            // Textures count v down from the top.
            const glm::vec2 uvs[4] = {{tl.x, 1.0f - tl.y}, {th.x, 1.0f - tl.y}, {th.x, 1.0f - th.y}, {tl.x, 1.0f - th.y}};
            batch.AddQuad(layer.texture, corners, uvs, c, layer.blend);
        });
    }
}

}  // namespace engine
