/*
 * Turns a sprite or a texture into quads over a widget's local rectangle. Setters store a value
 * and mark the geometry out of date; the base class then calls OnFill when the geometry is next
 * asked for. For sprites, sprite() finds and caches the image, FlippedUv orders its uv corners,
 * and the type selects stretched, nine-sliced or partial filling, with radial fills cut by
 * half-plane clipping. For textures, a material's layers replace the plain texture when a material
 * is set, and LateUpdate watches that material for edits. Sprite quads are written in white, so
 * the widget's own colour is not baked into them.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/render/MaterialDraw.h"

namespace engine::ui {
namespace {

// A polygon corner: its position in the widget's local space together with its uv, so that
// clipping cuts both by the same share.
struct Vertex2 {
    glm::vec2 p, uv;
};

/// Keeps the part of a convex polygon where cross(dir, p - centre) * side >= 0 (Sutherland-Hodgman).
std::vector<Vertex2> ClipHalfPlane(const std::vector<Vertex2>& in, glm::vec2 centre, glm::vec2 dir, float side) {
    std::vector<Vertex2> out;
    auto value = [&](const Vertex2& v) {
        const glm::vec2 d = v.p - centre;
        return (dir.x * d.y - dir.y * d.x) * side;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vertex2& a = in[i];
        // The modulo joins the last corner to the first. An empty polygon does not enter the loop
        // and comes back empty.
        const Vertex2& b = in[(i + 1) % in.size()];
        const float va = value(a), vb = value(b);
        if (va >= 0.0f) out.push_back(a);
        if ((va >= 0.0f) != (vb >= 0.0f)) {
            // The signs differ here, so va - vb cannot be zero. With va = 3 and vb = -1, t is
            // 0.75: the cut lies three quarters of the way from a to b.
            const float t = va / (va - vb);
            out.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

/// Direction of an angle measured clockwise from up, in degrees.
glm::vec2 Direction(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    // Sine goes to x because the angle starts at up: 0 gives (0, 1), 90 gives (1, 0) and -90 gives
    // (-1, 0).
    return {std::sin(r), std::cos(r)};
}

}  // namespace

// --- UISprite ---

SpriteSheet* UISprite::atlas() const { return atlas_ ? atlas_.get() : atlasRef_.Get(); }

// A sheet set here takes precedence over atlasRef_, and null falls back to that reference. The
// cached lookup is dropped because the same name may now mean another sprite.
void UISprite::setAtlas(SpriteSheetPtr sheet) {
    atlas_ = std::move(sheet);
    resolvedValid_ = false;
    MarkChanged();
}

void UISprite::setSpriteName(std::string name) {
    // The same name keeps the cached lookup, a failed one included, so nothing is searched or
    // rebuilt.
    if (name == spriteName_) return;
    spriteName_ = std::move(name);
    resolvedValid_ = false;
    MarkChanged();
}

// A sprite given here wins over the named one; null returns to the lookup by name.
void UISprite::setSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    resolvedValid_ = false;
    MarkChanged();
}

SpritePtr UISprite::sprite() const {
    if (sprite_) return sprite_;
    if (!resolvedValid_) {
        // Set before the lookup so that a failure is cached too: the warning comes once per change
        // of sheet, name or sprite, not on every call.
        resolvedValid_ = true;
        resolved_.reset();
        if (const SpriteSheet* sheet = atlas(); sheet && !spriteName_.empty()) {
            resolved_ = sheet->Get(spriteName_);
            if (!resolved_) Log::Warning("Sprite '" + spriteName_ + "' is not in the sprite sheet of " + gameObject()->name());
        }
    }
    return resolved_;
}

// Marks the geometry but not the layout, because the preferred size comes from the sprite's rect,
// which the drawing options do not alter. The same holds for the option setters that follow.
void UISprite::setType(SpriteType t) {
    type_ = t;
    MarkGeometryDirty();
}
void UISprite::setFlip(SpriteFlip f) {
    flip_ = f;
    MarkGeometryDirty();
}
void UISprite::setFillCenter(bool v) {
    fillCenter_ = v;
    MarkGeometryDirty();
}
void UISprite::setFillDirection(FillDirection d) {
    fillDirection_ = d;
    MarkGeometryDirty();
}
void UISprite::setFillAmount(float f) {
    // Clamped before the comparison: 1.2 followed by 1.5 is 1 both times, so the second call
    // causes no rebuild.
    f = std::clamp(f, 0.0f, 1.0f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    MarkGeometryDirty();
}
void UISprite::setInvert(bool v) {
    invert_ = v;
    MarkGeometryDirty();
}

// Does nothing without a sprite. SetDimensions still applies the minimum, so with the default of 2
// a 1 x 8 sprite gives a 2 x 8 widget.
void UISprite::MakePixelPerfect() {
    if (SpritePtr sp = sprite()) SetDimensions(sp->rect().width, sp->rect().height);
}

float UISprite::preferredLayoutWidth() const {
    const SpritePtr sp = sprite();
    return sp ? sp->rect().width : UIWidget::preferredLayoutWidth();
}

float UISprite::preferredLayoutHeight() const {
    const SpritePtr sp = sprite();
    return sp ? sp->rect().height : UIWidget::preferredLayoutHeight();
}

glm::vec4 UISprite::FlippedUv(const Sprite& sp) const {
    const glm::vec4 t = sp.uvRect();  // left, top, right, bottom; v down
    // For example (0, 0, 0.5, 0.25) becomes (0, 0.25, 0.5, 0), and a horizontal flip then gives
    // (0.5, 0.25, 0, 0). Only uv corners swap; the rectangle drawn stays where it is.
    glm::vec4 uv{t.x, t.w, t.z, t.y};  // left, bottom, right, top
    if (flip_ == SpriteFlip::Horizontally || flip_ == SpriteFlip::Both) std::swap(uv.x, uv.z);
    if (flip_ == SpriteFlip::Vertically || flip_ == SpriteFlip::Both) std::swap(uv.y, uv.w);
    return uv;
}

void UISprite::OnFill(UIGeometry& out) {
    const SpritePtr sp = sprite();
    if (!sp || !sp->texture()) return;
    // The fill functions pass raw texture pointers to the quads, so the shared pointer is handed
    // to the geometry as well.
    out.Hold(sp->texture());
    const engine::Rect r = rectTransform()->rect();
    const glm::vec4 uv = FlippedUv(*sp);
    switch (type_) {
        case SpriteType::Simple: FillSimple(out, *sp, r, uv); break;
        case SpriteType::Sliced: FillSliced(out, *sp, r, uv); break;
        case SpriteType::Filled: FillPart(out, *sp, r, uv); break;
    }
}

void UISprite::FillSimple(UIGeometry& out, const Sprite& sp, const engine::Rect& r, glm::vec4 uv) const {
    out.AddRect(sp.texture().get(), r, {uv.x, uv.y}, {uv.z, uv.w}, Color::white());
}

void UISprite::FillSliced(UIGeometry& out, const Sprite& sp, const engine::Rect& r, glm::vec4 uv) const {
    if (!sp.hasBorder()) return FillSimple(out, sp, r, uv);
    const Texture& tex = *sp.texture();
    // A mirrored sprite shows its right border on the left (and its top at the bottom).
    const glm::vec4 b = sp.border();  // left, bottom, right, top, pixels
    const bool flipX = flip_ == SpriteFlip::Horizontally || flip_ == SpriteFlip::Both;
    const bool flipY = flip_ == SpriteFlip::Vertically || flip_ == SpriteFlip::Both;
    const float left = flipX ? b.z : b.x, right = flipX ? b.x : b.z;
    const float bottom = flipY ? b.w : b.y, top = flipY ? b.y : b.w;
    // Borders shrink together when the rectangle is smaller than both.
    const float fx = left + right > r.width ? r.width / (left + right) : 1.0f;
    const float fy = bottom + top > r.height ? r.height / (bottom + top) : 1.0f;
    // Borders of 30 and 30 in a width of 40 get fx = 2/3 and become 20 each, which leaves no room
    // for the middle column.
    const float xs[4] = {r.xMin(), r.xMin() + left * fx, r.xMax() - right * fx, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom * fy, r.yMax() - top * fy, r.yMax()};
    const float du = (flipX ? -1.0f : 1.0f) / static_cast<float>(tex.width());
    // Textures count v downwards: going up the picture lowers v, unless it is mirrored.
    const float dv = (flipY ? 1.0f : -1.0f) / static_cast<float>(tex.height());
    // The uv cuts use the unscaled borders, so a shrunken border still shows its whole picture.
    // With a texture 100 wide, uv 0.2 to 0.6 and side borders of 10, the first cuts are 0.2 and
    // 0.3, or 0.6 and 0.5 when mirrored.
    const float us[4] = {uv.x, uv.x + du * left, uv.z - du * right, uv.z};
    const float vs[4] = {uv.y, uv.y + dv * bottom, uv.w - dv * top, uv.w};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_) continue;
            const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            // Drops cells without area, which come from a zero border or from borders that use up
            // the whole rectangle.
            if (x1 <= x0 || y1 <= y0) continue;
            out.AddRect(&tex, {x0, y0, x1 - x0, y1 - y0}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, Color::white());
        }
}

void UISprite::FillPart(UIGeometry& out, const Sprite& sp, const engine::Rect& r, glm::vec4 uv) const {
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    const Texture* tex = sp.texture().get();
    if (fillDirection_ == FillDirection::Horizontal || fillDirection_ == FillDirection::Vertical) {
        const int axis = fillDirection_ == FillDirection::Horizontal ? 0 : 1;
        engine::Rect part = r;
        glm::vec2 uvMin{uv.x, uv.y}, uvMax{uv.z, uv.w};
        const float size = axis == 0 ? r.width : r.height;
        if (axis == 0) part.width = size * f;
        else part.height = size * f;
        // A width of 200 at 0.25 leaves a strip of 50. Inverted, the strip sits at the right end
        // and uv 0 to 1 becomes 0.75 to 1, so the picture is uncovered in place instead of being
        // squeezed.
        if (invert_) {
            if (axis == 0) part.x = r.xMax() - part.width;
            else part.y = r.yMax() - part.height;
            uvMin[axis] = uvMax[axis] + (uvMin[axis] - uvMax[axis]) * f;
        } else {
            uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * f;
        }
        out.AddRect(tex, part, uvMin, uvMax, Color::white());
        return;
    }
    // Radial: the rectangle cut by the swept sector, in pieces of at most 90 degrees.
    glm::vec2 centre;
    float start = 0.0f, full = 360.0f;
    switch (fillDirection_) {
        case FillDirection::Radial90: centre = {r.xMin(), r.yMin()}, start = 0.0f, full = 90.0f; break;
        case FillDirection::Radial180: centre = {r.center().x, r.yMin()}, start = -90.0f, full = 180.0f; break;
        default: centre = r.center(), start = 0.0f, full = 360.0f; break;
    }
    const std::vector<Vertex2> quad = {{{r.xMin(), r.yMin()}, {uv.x, uv.y}},
                                       {{r.xMax(), r.yMin()}, {uv.z, uv.y}},
                                       {{r.xMax(), r.yMax()}, {uv.z, uv.w}},
                                       {{r.xMin(), r.yMax()}, {uv.x, uv.w}}};
    // A complete sweep needs no cutting, so one quad replaces the pieces.
    if (f >= 1.0f) return FillSimple(out, sp, r, uv);
    float from = start, to = start + full * f;
    // Inverting keeps the end of the sweep and moves its start: a quarter of 360 degrees covers
    // 270 to 360 instead of 0 to 90.
    if (invert_) {
        from = start + full * (1.0f - f);
        to = start + full;
    }
    // Two half-planes cannot bound a sector wider than 180 degrees, hence the pieces: a sweep of
    // 108 degrees becomes 0 to 90 and 90 to 108. The tolerance drops a sliver that rounding could
    // leave at the end.
    for (float a = from; a < to - 1e-4f; a += 90.0f) {
        const float b = std::min(to, a + 90.0f);
        // Clockwise of the first ray and counter-clockwise of the second.
        auto piece = ClipHalfPlane(quad, centre, Direction(a), -1.0f);
        piece = ClipHalfPlane(piece, centre, Direction(b), 1.0f);
        // A clipped piece stays convex, so a fan from corner 0 covers it: five corners give three
        // triangles. Comparing i + 1 with the size avoids subtracting from an unsigned zero when
        // the piece is empty.
        for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
            UIQuad q;
            q.texture = tex;
            q.pos[0] = piece[0].p, q.uv[0] = piece[0].uv;
            q.pos[1] = piece[i].p, q.uv[1] = piece[i].uv;
            // The third corner is repeated to make a triangle out of a four-cornered quad.
            q.pos[2] = q.pos[3] = piece[i + 1].p;
            q.uv[2] = q.uv[3] = piece[i + 1].uv;
            out.Add(q);
        }
    }
}

// --- UITexture ---

Texture* UITexture::mainTexture() const { return texture_ ? texture_.get() : textureRef_.Get(); }

void UITexture::setMainTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    MarkChanged();
}

void UITexture::setUvRect(const engine::Rect& r) {
    uvRect_ = r;
    MarkChanged();
}

// A texture 256 wide with a uvRect width of 0.5 gives 128. The size follows the main texture even
// while a material is what gets drawn.
void UITexture::MakePixelPerfect() {
    if (const Texture* t = mainTexture())
        SetDimensions(static_cast<float>(t->width()) * uvRect_.width, static_cast<float>(t->height()) * uvRect_.height);
}

float UITexture::preferredLayoutWidth() const {
    const Texture* t = mainTexture();
    return t ? static_cast<float>(t->width()) * uvRect_.width : UIWidget::preferredLayoutWidth();
}

float UITexture::preferredLayoutHeight() const {
    const Texture* t = mainTexture();
    return t ? static_cast<float>(t->height()) * uvRect_.height : UIWidget::preferredLayoutHeight();
}

void UITexture::setMaterial(MaterialRef material) {
    material_ = std::move(material);
    MarkChanged();
}

// Compares against the material and version that OnFill recorded. The layout is left alone because
// the preferred size does not depend on the material.
void UITexture::LateUpdate() {
    // A material shared with other users may have changed since the last fill.
    if (material_.get() != filledMaterial_ || (material_ && material_->version() != materialVersion_)) MarkGeometryDirty();
}

void UITexture::OnFill(UIGeometry& out) {
    // Recorded even when null; otherwise LateUpdate would keep marking the geometry after a
    // material is removed.
    filledMaterial_ = material_.get();
    if (const Material* m = material_.get()) {
        materialVersion_ = m->version();
        MaterialLayer layers[kMaxMaterialLayers];
        const std::size_t n = MaterialLayers(*m, nullptr, Color::white(), layers);
        const engine::Rect r = rectTransform()->rect();
        for (std::size_t i = 0; i < n; ++i) {
            const MaterialLayer& layer = layers[i];
            out.Hold(std::const_pointer_cast<Texture>(layer.texture->shared_from_this()));
            // The layer's scale and offset apply to the uvRect corners: 0 to 1 with scale 2 and
            // offset 0.5 becomes 0.5 to 2.5. The v flip waits until the callback, so it is applied
            // to each part.
            const glm::vec2 a = glm::vec2(uvRect_.xMin(), uvRect_.yMin()) * layer.scale + layer.offset;
            const glm::vec2 b = glm::vec2(uvRect_.xMax(), uvRect_.yMax()) * layer.scale + layer.offset;
            ForEachRepeat({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, a, b,
                          [&](glm::vec2 pl, glm::vec2 ph, glm::vec2 tl, glm::vec2 th) {
                              out.AddRect(layer.texture, {pl.x, pl.y, ph.x - pl.x, ph.y - pl.y}, {tl.x, 1.0f - tl.y},
                                          {th.x, 1.0f - th.y}, layer.color, false, layer.blend);
                          });
        }
        // The layers stand in for the main texture, which is not drawn beneath them.
        return;
    }
    Texture* t = mainTexture();
    if (!t) return;
    // shared_from_this requires that a shared pointer already owns the texture.
    out.Hold(t->shared_from_this());
    // uvRect counts v up from the bottom; textures count it down from the top.
    const glm::vec2 uvMin{uvRect_.xMin(), 1.0f - uvRect_.yMin()};
    const glm::vec2 uvMax{uvRect_.xMax(), 1.0f - uvRect_.yMax()};
    out.AddRect(t, rectTransform()->rect(), uvMin, uvMax, Color::white());
}

}  // namespace engine::ui
