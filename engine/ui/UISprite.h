#pragma once
// UISprite: a sprite from a sprite sheet (by name) or given directly, drawn over the widget's
// rectangle: stretched (simple), nine-sliced (the borders keep their size), or filled in part
// (horizontally, vertically or radially, for timers and progress), and optionally flipped.
// One sprite pixel is one interface unit.

#include <string>

#include "engine/assets/ResourceRef.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

/// Numeric values kept for scene files.
enum class SpriteType { Simple = 0, Sliced = 1, Filled = 2 };
enum class SpriteFlip { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };
/// Radial90 turns around the bottom-left corner from the top edge, Radial180 around the bottom
/// edge's middle from the left, Radial360 around the centre from the top; all clockwise.
enum class FillDirection { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class UISprite : public UIWidget {
public:
    static void Describe(assets::TypeBuilder<UISprite>& t);

    /// The sheet sprites are taken from by name.
    SpriteSheet* atlas() const;
    void setAtlas(SpriteSheetPtr sheet);
    const std::string& spriteName() const { return spriteName_; }
    /// Picks the sheet's sprite of that name (a missing one draws nothing, with a warning).
    void setSpriteName(std::string name);
    /// The sprite drawn: the named one of the sheet, or one given directly.
    SpritePtr sprite() const;
    void setSprite(SpritePtr sprite);

    SpriteType type() const { return type_; }
    void setType(SpriteType t);
    SpriteFlip flip() const { return flip_; }
    void setFlip(SpriteFlip f);
    bool fillCenter() const { return fillCenter_; }
    /// Whether a sliced sprite draws its centre.
    void setFillCenter(bool v);
    FillDirection fillDirection() const { return fillDirection_; }
    void setFillDirection(FillDirection d);
    float fillAmount() const { return fillAmount_; }
    /// 0 to 1 (clamped).
    void setFillAmount(float f);
    bool invert() const { return invert_; }
    /// Fills from the other side (counter-clockwise for radial fills).
    void setInvert(bool v);

    /// Sizes the widget to the sprite's pixels.
    void MakePixelPerfect();
    float preferredLayoutWidth() const override;
    float preferredLayoutHeight() const override;

protected:
    void OnFill(UIGeometry& out) override;

private:
    void FillSimple(UIGeometry& out, const Sprite& sp, const engine::Rect& r, glm::vec4 uv) const;
    void FillSliced(UIGeometry& out, const Sprite& sp, const engine::Rect& r, glm::vec4 uv) const;
    void FillPart(UIGeometry& out, const Sprite& sp, const engine::Rect& r, glm::vec4 uv) const;
    /// The sprite's uv (left, bottom, right, top) after flipping.
    glm::vec4 FlippedUv(const Sprite& sp) const;

    assets::ResourceRef<SpriteSheet> atlasRef_;
    SpriteSheetPtr atlas_;
    std::string spriteName_;
    SpritePtr sprite_;
    mutable SpritePtr resolved_;
    mutable bool resolvedValid_ = false;
    SpriteType type_ = SpriteType::Simple;
    SpriteFlip flip_ = SpriteFlip::Nothing;
    bool fillCenter_ = true;
    FillDirection fillDirection_ = FillDirection::Radial360;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
};

/// UITexture: a whole texture, or an area of it (`uvRect`, 0 to 1 from the bottom-left corner).
/// With a material it draws the material's layers over that area instead (tinted by the widget's
/// colour), and redraws when the material changes.
class UITexture : public UIWidget {
public:
    static void Describe(assets::TypeBuilder<UITexture>& t);

    Texture* mainTexture() const;
    void setMainTexture(TexturePtr texture);
    const engine::Rect& uvRect() const { return uvRect_; }
    void setUvRect(const engine::Rect& r);
    const MaterialRef& material() const { return material_; }
    void setMaterial(MaterialRef material);
    /// Sizes the widget to the shown area's pixels.
    void MakePixelPerfect();
    float preferredLayoutWidth() const override;
    float preferredLayoutHeight() const override;

    void LateUpdate() override;

protected:
    void OnFill(UIGeometry& out) override;

private:
    MaterialRef material_;
    std::uint64_t materialVersion_ = 0;
    const Material* filledMaterial_ = nullptr;
    assets::ResourceRef<Texture> textureRef_;
    TexturePtr texture_;
    engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
