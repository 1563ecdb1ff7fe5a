#pragma once
// The scene pass: every frame (the world's Render phase) each enabled camera, in depth order,
// clears its viewport and draws the renderers its culling mask shows, sorted by sorting layer,
// sorting order and distance; then the frame is presented. Also applies the vertical-sync count
// of QualitySettings and takes screenshots.

#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

class RenderSystem {
public:
    /// Hooks into `world`'s frame loop until destroyed; becomes the current render system.
    RenderSystem(World& world, std::unique_ptr<RenderBackend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The live render system, or null.
    static RenderSystem* Current();

    RenderBackend& backend() { return *backend_; }
    /// Draws every camera into the backend without presenting.
    void DrawFrame();
    /// Draws the scene as it stands and reads the pixels back.
    Result<Image> Capture();
    /// Capture, written as a PNG file.
    Result<void> SaveScreenshot(const std::filesystem::path& path);

    /// What the last DrawFrame sent.
    const DrawStats& lastFrame() const { return batch_.stats(); }

private:
    void DrawCamera(const Camera& camera);

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    DrawBatch batch_;
    World::HookId hook_ = 0;
};

}  // namespace engine
