#pragma once
// Sprites: an area of a texture with a pivot, a pixel density and nine-slice borders. Sprite
// sheets (a data asset) give sprites by name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/DataAsset.h"
#include "engine/assets/ResourceRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Result.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteDef {
    std::string name;
    TexturePtr texture;
    /// Area of the texture in pixels, x and y from the image's top-left corner. Empty: the whole texture.
    Rect rect;
    glm::vec2 pivot{0.5f, 0.5f};  ///< in [0, 1] of the area, from its bottom-left corner
    float pixelsPerUnit = 100.0f;  ///< texture pixels in one world unit
    /// Nine-slice borders in pixels: left, bottom, right, top. Zero: not sliced.
    glm::vec4 border{0.0f};
};

class Sprite {
public:
    explicit Sprite(SpriteDef def);
    static std::shared_ptr<Sprite> Create(SpriteDef def) { return std::make_shared<Sprite>(std::move(def)); }
    /// A one-world-unit square of one colour.
    static std::shared_ptr<Sprite> Solid(Color color);

    const std::string& name() const { return def_.name; }
    const TexturePtr& texture() const { return def_.texture; }
    const Rect& rect() const { return def_.rect; }
    glm::vec2 pivot() const { return def_.pivot; }
    float pixelsPerUnit() const { return def_.pixelsPerUnit; }
    glm::vec4 border() const { return def_.border; }
    bool hasBorder() const { return def_.border != glm::vec4(0.0f); }
    /// Size in world units.
    glm::vec2 size() const { return glm::vec2(def_.rect.width, def_.rect.height) / def_.pixelsPerUnit; }
    /// Texture coordinates of the area: left, top, right, bottom in [0, 1] (v grows downwards).
    glm::vec4 uvRect() const;

private:
    SpriteDef def_;
};

using SpritePtr = std::shared_ptr<Sprite>;

/// One sprite of a sheet, as the sheet's file gives it.
struct SpriteFrame {
    std::string name;
    Rect rect;                      ///< pixels, x and y from the texture's top-left corner
    glm::vec2 pivot{0.5f, 0.5f};    ///< in [0, 1] of the rect, from its bottom-left corner
    glm::vec4 border{0.0f};         ///< nine-slice borders in pixels: left, bottom, right, top
    float pixelsPerUnit = 0.0f;     ///< 0: the sheet's

    template <class B>
    static void Describe(B& t) {
        t.Field("name", &SpriteFrame::name)
            .Field("rect", &SpriteFrame::rect)
            .Field("pivot", &SpriteFrame::pivot)
            .Field("border", &SpriteFrame::border)
            .Field("pixelsPerUnit", &SpriteFrame::pixelsPerUnit);
    }
};

/// A sprite-sheet data asset, e.g. "Sprites/Board.json":
///   { "type": "SpriteSheet", "texture": "Textures/Board", "pixelsPerUnit": 100, "filter": "Point",
///     "sprites": [ { "name": "Frame", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5],
///                    "border": [16, 16, 16, 16] } ] }
/// Frames that do not fit the texture are logged (naming the sheet and the frame) and left out.
class SpriteSheet : public assets::DataAsset {
public:
    SpriteSheet() = default;
    SpriteSheet(const SpriteSheet& other);
    /// A sheet made in code.
    static std::shared_ptr<SpriteSheet> Create(TexturePtr texture, std::vector<SpriteFrame> frames,
                                               float pixelsPerUnit = 100.0f);

    /// The sprite of that name, or null.
    SpritePtr Get(const std::string& name) const;
    std::vector<std::string> names() const;
    /// The sheet's texture; null when it is missing.
    TexturePtr texture() const;

    static void Describe(assets::TypeBuilder<SpriteSheet>& t);

private:
    void Build() const;

    assets::ResourceRef<Texture> texturePath_;
    TexturePtr texture_;  ///< set in code, or taken from texturePath_ on first use
    float pixelsPerUnit_ = 100.0f;
    FilterMode filter_ = FilterMode::Bilinear;
    std::vector<SpriteFrame> frames_;
    mutable bool built_ = false;
    mutable std::map<std::string, SpritePtr> sprites_;
};

using SpriteSheetPtr = std::shared_ptr<SpriteSheet>;

}  // namespace engine
