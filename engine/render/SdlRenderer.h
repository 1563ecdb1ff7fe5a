#pragma once
// The SDL2 backend: SDL's accelerated renderer when the machine has one, its software renderer
// otherwise. Without a screen (the "offscreen" and "dummy" video drivers) the automatic choice is
// the software renderer, whose output is exact and the same on every machine.

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

namespace detail {
struct BlitRect;
}

enum class RendererKind { Auto = 0, Hardware = 1, Software = 2 };

struct SdlRendererDef {
    RendererKind kind = RendererKind::Auto;
    bool vsync = true;
};

class SdlRenderer final : public RenderBackend {
public:
    /// A renderer for the window (not owned; it must outlive the renderer).
    static Result<std::unique_ptr<SdlRenderer>> Create(SDL_Window* window, SdlRendererDef def = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// SDL's renderer name, e.g. "software", "opengl".
    std::string_view name() const override { return name_; }
    bool software() const { return software_; }
    glm::ivec2 outputSize() const override;

    void BeginFrame() override;
    void SetViewport(const RectInt& pixels) override;
    void Clear(const Color& color) override;
    void DrawQuads(const Texture* texture, std::span<const Vertex> vertices, BlendMode blend) override;
    void Present() override;
    Result<Image> ReadPixels() override;
    void SetVSync(bool on) override;
    bool vsync() const override { return vsync_; }

private:
    SdlRenderer(SDL_Renderer* renderer, std::string name, bool software, unsigned textureFormat, bool vsync);
    SDL_Texture* Upload(const Texture& texture);
    /// As triangles, two a quad.
    void DrawGeometry(SDL_Texture* texture, std::span<const Vertex> quads);
    /// An axis-aligned rectangle of one colour, as a blit (software only).
    void Blit(SDL_Texture* texture, const detail::BlitRect& rect);
    void SetBlend(SDL_Texture* texture, BlendMode blend);

    SDL_Renderer* renderer_;
    std::string name_;
    bool software_;
    unsigned textureFormat_;  ///< the renderer's own pixel format, so software blits need no conversion
    bool vsync_;
    RectInt viewport_;
    std::vector<int> indices_;  ///< 0 1 2 0 2 3, 4 5 6 4 6 7, ... for as many quads as drawn at once
    Color32 mod_{255, 255, 255, 255};
    SDL_Texture* modTexture_ = nullptr;
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);  ///< uploads free their texture only while it lives
};

}  // namespace engine
