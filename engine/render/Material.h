#pragma once
// Materials: named texture, float and colour properties plus a draw mode that says which of them
// the renderer reads. One material is shared by every renderer and texture widget that uses it,
// so a change shows on all of them in the next frame; `material()` on a renderer and CopyAsset
// give independent copies. There is no shader language: the modes are
//   Plain    the main texture ("_MainTex") times the tint ("_Color")
//   Layered  a texture the material names (`underTexture`) drawn beneath the main one, and an
//            overlay texture it names (`overlayTexture`) drawn over both at the strength of a
//            float it names (`overlayStrength`)
// In both, a float named by `brightness` (when set) scales the colour; above 1 the main texture
// is added again. Properties a mode does not read are kept and ignored; a missing texture draws
// nothing. A data asset in files:
//   { "type": "Material", "mode": "Layered", "renderQueue": 3000,
//     "underTexture": "_Art", "overlayTexture": "_Crack", "overlayStrength": "_Strength",
//     "textures": [ { "name": "_MainTex", "texture": "Textures/Frame", "offset": [0, 0], "scale": [1, 1] } ],
//     "floats": [ { "name": "_Strength", "value": 0.25 } ],
//     "colors": [ { "name": "_Color", "value": [1, 1, 1, 1] } ] }

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Enums.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

/// Numeric values kept for files.
enum class MaterialMode { Plain = 0, Layered = 1 };
inline constexpr assets::EnumEntry<MaterialMode> kMaterialModeNames[] = {{"Plain", MaterialMode::Plain},
                                                                         {"Layered", MaterialMode::Layered}};
constexpr assets::EnumTable<MaterialMode> DescribeEnum(MaterialMode) { return {"MaterialMode", kMaterialModeNames}; }

struct MaterialTexture {
    std::string name;
    TexturePtr texture;
    glm::vec2 offset{0.0f};  ///< added to the texture coordinates (scrolling); the texture repeats
    glm::vec2 scale{1.0f};

    static void Describe(assets::TypeBuilder<MaterialTexture>& t);
};

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    static void Describe(assets::TypeBuilder<MaterialFloat>& t);
};

struct MaterialColor {
    std::string name;
    Color value = Color::white();
    static void Describe(assets::TypeBuilder<MaterialColor>& t);
};

/// Per-renderer overrides of float and colour properties, so renderers sharing a material can
/// still differ (a flicker's brightness). Empty blocks change nothing.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& value);
    /// The block's value, or `fallback` when the block does not set it.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, const Color& fallback = Color::white()) const;
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool isEmpty() const { return floats_.empty() && colors_.empty(); }
    void Clear();

private:
    std::vector<MaterialFloat> floats_;
    std::vector<MaterialColor> colors_;
};

class Material : public assets::DataAsset {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";
    /// Transparent geometry, the queue of every sprite.
    static constexpr int kDefaultRenderQueue = 3000;

    /// A material made in code, held by the returned handle and whoever copies it.
    static assets::Asset<Material> Create(MaterialMode mode = MaterialMode::Plain);

    MaterialMode mode() const { return mode_; }
    void setMode(MaterialMode mode);
    /// Lower queues draw first, before sorting layers and orders are looked at.
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue);

    /// Names of the properties the modes read; empty: not used.
    const std::string& underTexture() const { return under_; }
    void setUnderTexture(std::string name);
    const std::string& overlayTexture() const { return overlay_; }
    void setOverlayTexture(std::string name);
    const std::string& overlayStrength() const { return overlayStrength_; }
    void setOverlayStrength(std::string name);
    const std::string& brightness() const { return brightness_; }
    void setBrightness(std::string name);

    TexturePtr GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, TexturePtr texture);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, glm::vec2 scale);
    bool HasTexture(std::string_view name) const;
    /// 0 for a float it does not have.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    /// White for a colour it does not have.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    bool HasColor(std::string_view name) const;

    TexturePtr mainTexture() const { return GetTexture(kMainTexture); }
    void setMainTexture(TexturePtr texture) { SetTexture(kMainTexture, std::move(texture)); }
    Color color() const { return GetColor(kColor); }
    void setColor(const Color& c) { SetColor(kColor, c); }

    /// Grows with every change: users that cache what they draw compare it.
    std::uint64_t version() const { return version_; }

    static void Describe(assets::TypeBuilder<Material>& t);

private:
    const MaterialTexture* FindTexture(std::string_view name) const;
    MaterialTexture& TextureSlot(std::string_view name);
    void Changed() { ++version_; }
    template <class T>
    void Set(T& field, T value) {
        field = std::move(value);
        Changed();
    }

    MaterialMode mode_ = MaterialMode::Plain;
    int renderQueue_ = kDefaultRenderQueue;
    std::string under_, overlay_, overlayStrength_, brightness_;
    std::vector<MaterialTexture> textures_;
    std::vector<MaterialFloat> floats_;
    std::vector<MaterialColor> colors_;
    std::uint64_t version_ = 0;
};

using MaterialRef = assets::Asset<Material>;

}  // namespace engine

