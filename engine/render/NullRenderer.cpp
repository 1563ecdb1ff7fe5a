#include "engine/render/NullRenderer.h"

#include "engine/render/Screen.h"

namespace engine {

glm::ivec2 NullRenderer::outputSize() const { return {Screen::width(), Screen::height()}; }

void NullRenderer::BeginFrame() {
    ++counters_.frames;
    counters_.clears.clear();
    counters_.viewports.clear();
    counters_.textures.clear();
}

void NullRenderer::DrawQuads(const Texture* texture, std::span<const Vertex> vertices, BlendMode) {
    ++counters_.drawCalls;
    counters_.quads += vertices.size() / 4;
    counters_.textures.push_back(texture);
}

Result<Image> NullRenderer::ReadPixels() { return MakeError("the null renderer draws nothing to read"); }

}  // namespace engine
