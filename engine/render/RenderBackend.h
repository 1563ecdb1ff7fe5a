#pragma once
// The renderer interface: what the scene pass needs from a backend. Coordinates are window pixels
// from the top-left corner; textures are uploaded by the backend on first use.

#include <span>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Result.h"
#include "engine/render/Color32.h"
#include "engine/render/Image.h"
#include "engine/render/RectInt.h"

namespace engine {

class Texture;

/// How a quad's colour meets what is already drawn: over it (alpha blending), or added to it (glows).
enum class BlendMode { Alpha = 0, Additive = 1 };

/// One corner of a triangle: the layout of SDL's vertex, so batches go to SDL without copying.
struct Vertex {
    glm::vec2 position;  ///< window pixels, top-left origin
    Color32 color;
    glm::vec2 uv;        ///< texture coordinates, v down
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view name() const = 0;
    /// The size of what is drawn, in pixels.
    virtual glm::ivec2 outputSize() const = 0;

    virtual void BeginFrame() = 0;
    /// Clips later drawing to `pixels` (top-left origin); coordinates stay window pixels.
    virtual void SetViewport(const RectInt& pixels) = 0;
    /// Fills the current viewport.
    virtual void Clear(const Color& color) = 0;
    /// Draws quads, four vertices each, going round the quad; a null texture draws the vertex
    /// colours alone. Backends may blit quads that are axis-aligned rectangles of one colour.
    virtual void DrawQuads(const Texture* texture, std::span<const Vertex> vertices,
                           BlendMode blend = BlendMode::Alpha) = 0;
    virtual void Present() = 0;
    /// The pixels drawn since BeginFrame.
    virtual Result<Image> ReadPixels() = 0;

    virtual void SetVSync(bool on) = 0;
    virtual bool vsync() const = 0;
};

}  // namespace engine
