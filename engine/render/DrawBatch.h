#pragma once
// Collects the quads of one camera's pass and sends runs that share a texture to the backend in
// one call each. Quads outside the viewport or the camera's clip range are dropped here.

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderBackend.h"

namespace engine {

struct DrawStats {
    std::size_t quads = 0;       ///< quads sent to the backend
    std::size_t culled = 0;      ///< quads dropped as invisible
    std::size_t drawCalls = 0;
};

class DrawBatch {
public:
    explicit DrawBatch(RenderBackend& backend) : backend_(backend) {}

    /// Starts a camera pass: world to window pixels, the viewport (top-left origin) and the depth range.
    void Begin(const glm::mat4& worldToPixel, const RectInt& viewport, float nearClip, float farClip);
    /// A quad by its world corners, in order round the quad, with their texture coordinates.
    void AddQuad(const Texture* texture, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], Color32 color,
                 BlendMode blend = BlendMode::Alpha);
    /// Sends what is pending.
    void Flush();

    const glm::mat4& worldToPixel() const { return worldToPixel_; }
    const DrawStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    RenderBackend& backend_;
    glm::mat4 worldToPixel_{1.0f};
    RectInt viewport_;
    float near_ = 0.0f, far_ = 0.0f;
    const Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Vertex> vertices_;  ///< four a quad
    DrawStats stats_;
};

}  // namespace engine
