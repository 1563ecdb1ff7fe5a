#pragma once
// What a material draws over one rectangle, shared by the renderers and the toolkit's texture
// widget: its layers, bottom first, and the split of a texture area at the texture's repeats
// (offsets scroll a texture past its edge, where it starts over).

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct MaterialLayer {
    const Texture* texture = nullptr;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    Color color = Color::white();  ///< multiplies the texture; alpha included
    BlendMode blend = BlendMode::Alpha;
};

/// The most layers a material draws: beneath, main, the main again for brightness above 1, overlay.
inline constexpr std::size_t kMaxMaterialLayers = 4;

/// Fills `out` with the layers of `material` tinted by `tint`, with `block` (may be null)
/// overriding its floats and colours; gives how many. Layers whose texture is missing are left out.
std::size_t MaterialLayers(const Material& material, const MaterialPropertyBlock* block, const Color& tint,
                           MaterialLayer (&out)[kMaxMaterialLayers]);

/// Cuts the rectangle [lo, hi] whose texture area runs over [uvLo, uvHi] (any values; v up) at
/// whole repeats of the texture, and calls fn(lo, hi, uvLo, uvHi) for each piece with its area
/// inside one repeat (0..1). More than 8 repeats an axis are drawn as one piece, clamped.
template <class F>
void ForEachRepeat(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, const F& fn) {
    constexpr int kMaxRepeats = 8;
    auto cells = [](float a, float b) { return static_cast<int>(std::ceil(std::max(a, b))) - static_cast<int>(std::floor(std::min(a, b))); };
    const int nx = cells(uvLo.x, uvHi.x), ny = cells(uvLo.y, uvHi.y);
    if (nx > kMaxRepeats || ny > kMaxRepeats) {
        fn(lo, hi, glm::clamp(uvLo, 0.0f, 1.0f), glm::clamp(uvHi, 0.0f, 1.0f));
        return;
    }
    // Splits one axis: the pieces' local and texture ranges.
    struct Piece {
        float lo, hi, uvLo, uvHi;
    };
    auto split = [](float l, float h, float a, float b, Piece* out) {
        int n = 0;
        if (a == b) {
            const float f = a - std::floor(a);
            out[n++] = {l, h, f, f};
            return n;
        }
        const float dir = b > a ? 1.0f : -1.0f;
        float u = a;
        while ((b - u) * dir > 1e-6f && n < kMaxRepeats + 1) {
            // The next whole repeat in the direction of travel.
            const float cell = dir > 0 ? std::floor(u) : std::ceil(u) - 1.0f;
            const float edge = dir > 0 ? cell + 1.0f : cell;
            const float next = dir > 0 ? std::min(edge, b) : std::max(edge, b);
            const float t0 = (u - a) / (b - a), t1 = (next - a) / (b - a);
            out[n++] = {l + (h - l) * t0, l + (h - l) * t1, u - cell, next - cell};
            u = next;
        }
        return n;
    };
    Piece xs[kMaxRepeats + 1], ys[kMaxRepeats + 1];
    const int cx = split(lo.x, hi.x, uvLo.x, uvHi.x, xs), cy = split(lo.y, hi.y, uvLo.y, uvHi.y, ys);
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
            fn(glm::vec2(xs[i].lo, ys[j].lo), glm::vec2(xs[i].hi, ys[j].hi), glm::vec2(xs[i].uvLo, ys[j].uvLo),
               glm::vec2(xs[i].uvHi, ys[j].uvHi));
}

}  // namespace engine
