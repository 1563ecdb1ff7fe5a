/*
 * Draws a light as an additive square reaching range_ to each side of its transform, filled with a
 * round glow texture shared by all lights. Range sets the size of the square, intensity the number
 * and strength of the passes stacked on it. Render only queues quads, so the batch must already be
 * in a camera pass.
 */
#include "engine/render/Light2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawBatch.h"

namespace engine {
namespace {

/// White with alpha falling smoothly from the centre to the edge.
const Texture* GlowTexture() {
    static const TexturePtr glow = [] {
        constexpr int n = 64;
        Image img = Image::Filled(n, n, {255, 255, 255, 0});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres map to -1..1: x 0 gives -0.984 and x 63 gives 0.984, so the glow
                // is symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                // Without the clamp the squared falloff would rise again in the corners, where the
                // distance exceeds 1. Halfway out, alpha is 0.25, stored as 64.
                const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                const float a = (1.0f - d) * (1.0f - d);
                img.rgba[(static_cast<std::size_t>(y) * n + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
            }
        return Texture::FromImage(std::move(img), "Light glow");
    }();
    return glow.get();
}

}  // namespace

Bounds Light2D::bounds() const {
    const glm::vec3 c = transform()->position();
    return {c, glm::vec3(range_, range_, 0.0f)};
}

void Light2D::Render(DrawBatch& batch) const {
    if (range_ <= 0.0f || intensity_ <= 0.0f) return;
    const glm::vec3 c = transform()->position();
    const glm::vec3 corners[4] = {c + glm::vec3(-range_, -range_, 0), c + glm::vec3(range_, -range_, 0),
                                  c + glm::vec3(range_, range_, 0), c + glm::vec3(-range_, range_, 0)};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // One quad adds the colour at most once, so brighter lights are stacked: intensity 2.5 draws
    // passes of strength 1, 1 and 0.5. Four passes are the limit, so values above 4 look the same
    // as 4.
    for (float left = intensity_, pass = 0; left > 0.0f && pass < 4; left -= 1.0f, ++pass) {
        Color col = color_;
        col.a *= std::min(left, 1.0f);
        batch.AddQuad(GlowTexture(), corners, uvs, ToColor32(col), BlendMode::Additive);
    }
}

}  // namespace engine
