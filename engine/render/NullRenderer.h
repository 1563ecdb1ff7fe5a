#pragma once
// A backend that draws nothing and counts what it was asked to do (tests, headless runs).

#include <cstddef>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderer final : public RenderBackend {
public:
    struct Counters {
        std::size_t frames = 0;
        std::size_t presents = 0;
        std::size_t drawCalls = 0;
        std::size_t quads = 0;
        std::vector<Color> clears;           ///< this frame's clear colours, in order
        std::vector<RectInt> viewports;      ///< this frame's viewports, in order
        std::vector<const Texture*> textures;  ///< this frame's draw calls' textures, in order
    };

    std::string_view name() const override { return "null"; }
    /// The installed display's size (Screen).
    glm::ivec2 outputSize() const override;
    void BeginFrame() override;
    void SetViewport(const RectInt& pixels) override { counters_.viewports.push_back(pixels); }
    void Clear(const Color& color) override { counters_.clears.push_back(color); }
    void DrawQuads(const Texture* texture, std::span<const Vertex> vertices, BlendMode blend) override;
    void Present() override { ++counters_.presents; }
    /// Always an error: nothing is drawn.
    Result<Image> ReadPixels() override;
    void SetVSync(bool on) override { vsync_ = on; }
    bool vsync() const override { return vsync_; }

    const Counters& counters() const { return counters_; }

private:
    Counters counters_;
    bool vsync_ = true;
};

}  // namespace engine
