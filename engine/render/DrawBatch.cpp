/*
 * Turns world-space quads into window-pixel vertices and joins neighbours that share a texture and
 * blend mode into one draw call. Begin sets the matrix, viewport and depth range that AddQuad
 * tests against, so it has to run first. The last run stays pending until Flush is called,
 * directly or by the next Begin.
 */
#include "engine/render/DrawBatch.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

void DrawBatch::Begin(const glm::mat4& worldToPixel, const RectInt& viewport, float nearClip, float farClip) {
    Flush();
    worldToPixel_ = worldToPixel;
    viewport_ = viewport;
    near_ = nearClip;
    far_ = farClip;
}

void DrawBatch::AddQuad(const Texture* texture, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                        Color32 color, BlendMode blend) {
    if (color.a == 0) {
        ++stats_.culled;
        return;
    }
    glm::vec2 p[4];
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 q = worldToPixel_ * glm::vec4(corners[i], 1.0f);
        p[i] = {q.x, q.y};
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        minZ = std::min(minZ, q.z), maxZ = std::max(maxZ, q.z);
    }
    // The test uses the box round the four corners, so a rotated quad may pass and still show
    // nothing. Touching a side counts as outside: with x 0 and width 800, a minX of 800 is
    // dropped.
    if (maxX <= viewport_.x || minX >= viewport_.x + viewport_.width || maxY <= viewport_.y ||
        minY >= viewport_.y + viewport_.height || maxZ < near_ || minZ > far_) {
        ++stats_.culled;
        return;
    }
    if (texture != texture_ || blend != blend_) {
        // Flush draws with the old texture and blend and then resets both, so the new ones must be
        // set after it.
        Flush();
        texture_ = texture;
        blend_ = blend;
    }
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], color, uv[i]});
    ++stats_.quads;
}

void DrawBatch::Flush() {
    if (!vertices_.empty()) {
        backend_.DrawQuads(texture_, vertices_, blend_);
        ++stats_.drawCalls;
    }
    vertices_.clear();
    texture_ = nullptr;
    blend_ = BlendMode::Alpha;
}

}  // namespace engine
