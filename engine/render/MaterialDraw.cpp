#include "engine/render/MaterialDraw.h"

#include <algorithm>

namespace engine {
namespace {
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

std::size_t MaterialLayers(const Material& m, const MaterialPropertyBlock* block, const Color& tint,
                           MaterialLayer (&out)[kMaxMaterialLayers]) {
    auto floatOf = [&](const std::string& name, float fallback) {
        if (block && block->HasFloat(name)) return block->GetFloat(name);
        return m.HasFloat(name) ? m.GetFloat(name) : fallback;
    };
    const std::string colorName(Material::kColor);
    const Color base = block && block->HasColor(colorName) ? block->GetColor(colorName) : m.color();
    const Color color = Multiply(base, tint);
    std::size_t n = 0;
    auto add = [&](std::string_view name, Color c, BlendMode blend) {
        const TexturePtr tex = name.empty() ? nullptr : m.GetTexture(name);
        if (!tex || c.a <= 0.0f) return;
        out[n++] = {tex.get(), m.GetTextureOffset(name), m.GetTextureScale(name), c, blend};
    };
    const bool layered = m.mode() == MaterialMode::Layered;
    if (layered) add(m.underTexture(), color, BlendMode::Alpha);
    const float bright = m.brightness().empty() ? 1.0f : std::max(0.0f, floatOf(m.brightness(), 1.0f));
    const Color lit{color.r * std::min(bright, 1.0f), color.g * std::min(bright, 1.0f), color.b * std::min(bright, 1.0f),
                    color.a};
    add(Material::kMainTexture, lit, BlendMode::Alpha);
    if (bright > 1.0f) {
        const float extra = std::min(bright - 1.0f, 1.0f);
        add(Material::kMainTexture, {color.r, color.g, color.b, color.a * extra}, BlendMode::Additive);
    }
    if (layered && !m.overlayStrength().empty()) {
        const float strength = std::clamp(floatOf(m.overlayStrength(), 0.0f), 0.0f, 1.0f);
        add(m.overlayTexture(), {1.0f, 1.0f, 1.0f, tint.a * strength}, BlendMode::Alpha);
    } else if (layered) {
        add(m.overlayTexture(), {1.0f, 1.0f, 1.0f, tint.a}, BlendMode::Alpha);
    }
    return n;
}

}  // namespace engine
