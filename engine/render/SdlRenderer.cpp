#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

static_assert(sizeof(engine::Vertex) == sizeof(SDL_Vertex), "Vertex must keep SDL_Vertex's layout");
static_assert(sizeof(engine::Color32) == sizeof(SDL_Color), "Color32 must keep SDL_Color's layout");

namespace engine {
namespace {

struct SdlUpload final : detail::TextureUpload {
    SDL_Texture* texture = nullptr;
    // Textures die with their renderer: only free while it lives.
    std::weak_ptr<void> alive;
    ~SdlUpload() override {
        if (!alive.expired()) SDL_DestroyTexture(texture);
    }
};

bool Headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::Create(SDL_Window* window, SdlRendererDef def) {
    if (!window) return MakeError("no window to render into");
    const bool wantSoftware = def.kind == RendererKind::Software || (def.kind == RendererKind::Auto && Headless());
    // Without a screen the software renderer's frame stays in memory; SDL would otherwise pass it
    // through an OpenGL texture (loading a GL driver only to copy pixels nobody sees).
    if (wantSoftware && Headless()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 vsyncFlag = def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = nullptr;
    if (!wantSoftware) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
        if (!r && def.kind == RendererKind::Hardware)
            return MakeError(std::string("no accelerated renderer: ") + SDL_GetError());
        if (!r) Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    if (!r) return MakeError(std::string("no renderer could be made: ") + SDL_GetError());

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    unsigned format = SDL_PIXELFORMAT_RGBA32;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) format = SDL_PIXELFORMAT_ARGB8888;
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, info.name ? info.name : "sdl", software, format, def.vsync));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string name, bool software, unsigned textureFormat, bool vsync)
    : renderer_(renderer), name_(std::move(name)), software_(software), textureFormat_(textureFormat), vsync_(vsync) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    alive_.reset();
    SDL_DestroyRenderer(renderer_);
}

glm::ivec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlRenderer::BeginFrame() {
    const glm::ivec2 s = outputSize();
    SetViewport({0, 0, s.x, s.y});
}

void SdlRenderer::SetViewport(const RectInt& pixels) {
    viewport_ = pixels;
    const SDL_Rect clip{pixels.x, pixels.y, pixels.width, pixels.height};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::Clear(const Color& color) {
    const Color32 c = ToColor32(color);
    // SDL_RenderClear ignores the clip rectangle; a fill without blending clears only the viewport.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_Rect r{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
    // A renderer made later at the same address must not take this one's uploads: check the token too.
    if (auto* up = static_cast<SdlUpload*>(texture.upload(this)); up && up->alive.lock() == alive_) return up->texture;
    const Image& img = texture.image();
    if (img.width <= 0 || img.height <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) {
        Log::Error("Texture \"" + texture.name() + "\" could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> converted(img.rgba.size());
    SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4, textureFormat_,
                      converted.data(), img.width * 4);
    SDL_UpdateTexture(t, nullptr, converted.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, texture.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    auto up = std::make_unique<SdlUpload>();
    up->owner = this;
    up->texture = t;
    up->alive = alive_;
    texture.setUpload(std::move(up));
    return t;
}

void SdlRenderer::DrawGeometry(SDL_Texture* texture, std::span<const Vertex> quads) {
    if (quads.empty()) return;
    const std::size_t needed = quads.size() / 4 * 6;
    for (std::size_t q = indices_.size() / 6; indices_.size() < needed; ++q)
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<int>(q * 4) + i);
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, texture, &quads[0].position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&quads[0].color), stride, &quads[0].uv.x, stride,
                          static_cast<int>(quads.size()), indices_.data(), static_cast<int>(needed), sizeof(int));
}

namespace detail {
/// A quad that is an axis-aligned rectangle of one colour, as a blit.
struct BlitRect {
    SDL_FRect dst;
    SDL_Rect src;
    int flip;
    Color32 color;
};
}  // namespace detail

namespace {

using detail::BlitRect;

std::optional<BlitRect> AsBlit(const Texture* source, const Vertex* q) {
    // Corners go round the quad: 0-1 and 2-3 share a y, 1-2 and 3-0 an x (and so do the uvs).
    const Color32 c = q[0].color;
    if (q[0].position.y != q[1].position.y || q[2].position.y != q[3].position.y ||
        q[1].position.x != q[2].position.x || q[3].position.x != q[0].position.x || q[0].uv.y != q[1].uv.y ||
        q[2].uv.y != q[3].uv.y || q[1].uv.x != q[2].uv.x || q[3].uv.x != q[0].uv.x || !(q[1].color == c) ||
        !(q[2].color == c) || !(q[3].color == c))
        return std::nullopt;
    BlitRect b{};
    // Edges, not sizes, are rounded: quads that share an edge (the cells of a nine-slice) meet on
    // one pixel boundary, with no gap and no overlap.
    const float x0 = std::round(std::min(q[0].position.x, q[1].position.x));
    const float x1 = std::round(std::max(q[0].position.x, q[1].position.x));
    const float y0 = std::round(std::min(q[1].position.y, q[2].position.y));
    const float y1 = std::round(std::max(q[1].position.y, q[2].position.y));
    b.dst = {x0, y0, x1 - x0, y1 - y0};
    b.color = c;
    // A mirrored quad has its texture running against its position on that axis.
    const bool flipX = (q[1].position.x - q[0].position.x) * (q[1].uv.x - q[0].uv.x) < 0.0f;
    const bool flipY = (q[2].position.y - q[1].position.y) * (q[2].uv.y - q[1].uv.y) < 0.0f;
    b.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    b.src = {0, 0, 1, 1};
    if (source) {
        const float tw = static_cast<float>(source->width()), th = static_cast<float>(source->height());
        const float u0 = std::min(q[0].uv.x, q[1].uv.x), u1 = std::max(q[0].uv.x, q[1].uv.x);
        const float v0 = std::min(q[1].uv.y, q[2].uv.y), v1 = std::max(q[1].uv.y, q[2].uv.y);
        // Only whole texels blit exactly; other areas keep to triangles.
        const float sx = u0 * tw, sy = v0 * th, sw = (u1 - u0) * tw, sh = (v1 - v0) * th;
        b.src = {static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), static_cast<int>(std::lround(sw)),
                 static_cast<int>(std::lround(sh))};
        if (b.src.w <= 0 || b.src.h <= 0 || std::abs(sx - b.src.x) > 1e-3f || std::abs(sy - b.src.y) > 1e-3f ||
            std::abs(sw - b.src.w) > 1e-3f || std::abs(sh - b.src.h) > 1e-3f)
            return std::nullopt;
    }
    return b;
}

}  // namespace

void SdlRenderer::Blit(SDL_Texture* texture, const detail::BlitRect& b) {
    const Color32 c = b.color;
    if (b.dst.w <= 0.0f || b.dst.h <= 0.0f) return;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &b.dst);
        return;
    }
    if (texture != modTexture_ || !(c == mod_)) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        modTexture_ = texture;
        mod_ = c;
    }
    // The plain copy when nothing is mirrored: SDL's mirrored copy works through a scratch surface.
    if (b.flip == 0) {
        SDL_RenderCopyF(renderer_, texture, &b.src, &b.dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &b.src, &b.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(b.flip));
    }
}

void SdlRenderer::SetBlend(SDL_Texture* texture, BlendMode blend) {
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
}

void SdlRenderer::DrawQuads(const Texture* texture, std::span<const Vertex> vertices, BlendMode blend) {
    if (vertices.size() < 4) return;
    SDL_Texture* t = texture ? Upload(*texture) : nullptr;
    if (texture && !t) return;
    SetBlend(t, blend);
    const std::size_t n = vertices.size() / 4 * 4;
    if (!software_) {
        DrawGeometry(t, vertices.first(n));
        return;
    }
    // SDL's software renderer fills triangles pixel by pixel; rectangles go through its blitter,
    // many times faster. Other quads keep to triangles, sent in runs between the blits so the
    // drawing order stays.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < n; i += 4) {
        auto blit = AsBlit(texture, &vertices[i]);
        if (!blit) continue;
        if (runStart < i) DrawGeometry(t, vertices.subspan(runStart, i - runStart));
        Blit(t, *blit);
        runStart = i + 4;
    }
    if (runStart < n) DrawGeometry(t, vertices.subspan(runStart, n - runStart));
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

Result<Image> SdlRenderer::ReadPixels() {
    // SDL reads within the viewport; the whole output is wanted.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    const glm::ivec2 s = outputSize();
    Image img{s.x, s.y, std::vector<std::uint8_t>(static_cast<std::size_t>(s.x) * s.y * 4)};
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), s.x * 4) != 0)
        return MakeError(std::string("the frame could not be read: ") + SDL_GetError());
    return img;
}

void SdlRenderer::SetVSync(bool on) {
    if (on == vsync_) return;
    vsync_ = on;
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0)
        Log::Warning(std::string("Vertical sync could not be changed: ") + SDL_GetError());
}

}  // namespace engine
