/*
 * Draws the scene from a hook on the world's Render phase. DrawFrame brings the backend's vertical
 * sync in line, clears the whole output to black and hands the cameras in turn to DrawCamera,
 * which gathers the renderers the camera may show, sorts them and sends them through the one
 * shared batch. Presenting happens in the hook alone, so Capture can draw and read pixels back
 * without showing a frame.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

RenderSystem*& CurrentSystem() {
    static RenderSystem* current = nullptr;
    return current;
}

struct SortItem {
    int queue;
    int layerValue;
    int order;
    float depth;
    InstanceId id;
    const Renderer* renderer;
};

}  // namespace

// batch_ is built on *backend_, so backend_ must stay declared before it in the class. The hook
// captures this, which is why the destructor has to remove it.
RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(world), backend_(std::move(backend)), batch_(*backend_) {
    CurrentSystem() = this;
    hook_ = world_.AddFrameHook(FramePhase::Render, [this] {
        DrawFrame();
        backend_->Present();
    });
}

RenderSystem::~RenderSystem() {
    world_.RemoveFrameHook(hook_);
    // A newer system may have replaced this one as current; then its pointer must stay.
    if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

RenderSystem* RenderSystem::Current() { return CurrentSystem(); }

void RenderSystem::DrawFrame() {
    const bool wantVSync = QualitySettings::vSyncCount() > 0;
    if (backend_->vsync() != wantVSync) backend_->SetVSync(wantVSync);

    batch_.ResetStats();
    backend_->BeginFrame();
    const glm::ivec2 size = backend_->outputSize();
    backend_->SetViewport({0, 0, size.x, size.y});
    backend_->Clear(Color::black());
    for (const Camera* camera : Camera::allCameras()) DrawCamera(*camera);
    backend_->SetViewport({0, 0, size.x, size.y});
}

void RenderSystem::DrawCamera(const Camera& camera) {
    const Rect pr = camera.pixelRect();
    const int screenH = Screen::height();
    // Whole pixels: the viewport's edges are rounded the same way on every side.
    const int x0 = static_cast<int>(std::lround(pr.x)), x1 = static_cast<int>(std::lround(pr.xMax()));
    // Camera rects count y up from the bottom, the backend down from the top. With a screen height
    // of 720, a rect from y 0 to 360 gives yTop 360 and yBottom 720.
    const int yTop = screenH - static_cast<int>(std::lround(pr.yMax()));
    const int yBottom = screenH - static_cast<int>(std::lround(pr.y));
    const RectInt viewport{x0, yTop, x1 - x0, yBottom - yTop};
    if (viewport.width <= 0 || viewport.height <= 0) return;
    backend_->SetViewport(viewport);
    if (camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox)
        backend_->Clear(camera.backgroundColor());

    const glm::mat4 toCamera = camera.worldToCameraMatrix();
    const std::uint32_t mask = camera.cullingMask();
    std::vector<SortItem> items;
    items.reserve(Renderer::all().size());
    for (const Renderer* r : Renderer::all()) {
        const int layer = r->gameObject()->layer();
        // The range test comes first because shifting by a negative count is undefined.
        if (layer < 0 || layer >= LayerMask::kLayerCount || !(mask & (1u << layer))) continue;
        const float depth = (toCamera * glm::vec4(r->transform()->position(), 1.0f)).z;
        items.push_back({r->renderQueue(), SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), depth,
                         r->GetInstanceID(), r});
    }
    std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        // std::sort is not stable: without the id, renderers with equal keys could swap places
        // from one frame to the next.
        return a.id < b.id;
    });

    batch_.Begin(camera.worldToPixelMatrix(), viewport, camera.nearClipPlane(), camera.farClipPlane());
    for (const SortItem& item : items) item.renderer->Render(batch_);
    batch_.Flush();
}

Result<Image> RenderSystem::Capture() {
    DrawFrame();
    return backend_->ReadPixels();
}

Result<void> RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    auto image = Capture();
    if (!image) return MakeError("screenshot " + path.string() + ": " + image.error().message);
    return SavePng(*image, path);
}

}  // namespace engine
