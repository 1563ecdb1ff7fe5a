/*
 * Connects the render types to the asset system. ValueTraits<SpritePtr> turns a JSON value into a
 * sprite, loading its sheet or texture on the way; the Describe functions bind file keys to
 * members; RegisterRenderTypes installs the loaders for pictures and fonts and gives each data
 * asset and component its name in files. The quoted keys and type names are the file format, so
 * renaming one stops existing files from matching it.
 */
#include "engine/render/RenderTypes.h"

#include <SDL2/SDL_image.h>

#include "engine/assets/Loaders.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/render/Font.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ResourceValues.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::assets {

/// A sprite in a file: {"sheet": "Sprites/Board", "name": "Frame"}, {"texture": "Textures/Logo"}
/// (the whole texture, with an optional "pixelsPerUnit"), or null for none. The sheet or texture
/// loads while the file is read, so a missing one is reported at its field.
template <>
struct ValueTraits<SpritePtr> {
    static std::string Name() { return "sprite"; }
    // Writes `out` only for null or a fully resolved sprite; after any error it keeps the value it
    // had. When both keys are present "sheet" wins and "texture" is not looked at.
    static void Read(ReadContext& ctx, const Json& value, SpritePtr& out) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        if (!value.is_object()) return ctx.WrongType("sprite ({\"sheet\", \"name\"} or {\"texture\"})", value);
        // Gives an empty string for a missing key and for a value that is not text, so the empty
        // checks below catch both cases with one message.
        auto text = [&](const char* key) -> std::string {
            auto it = value.find(key);
            return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        if (value.contains("sheet")) {
            const std::string sheetPath = text("sheet"), name = text("name");
            if (sheetPath.empty() || name.empty()) return ctx.Error("a sheet sprite needs \"sheet\" and \"name\" texts");
            auto sheet = Resources::TryLoad<SpriteSheet>(sheetPath);
            if (!sheet) return ctx.Error(sheet.error().message);
            // The sheet can load and still lack the name, so this gets an error of its own that
            // names both.
            SpritePtr sprite = sheet.value()->Get(name);
            if (!sprite) return ctx.Error("sprite sheet '" + sheetPath + "' has no sprite '" + name + "'");
            out = std::move(sprite);
            return;
        }
        if (value.contains("texture")) {
            const std::string path = text("texture");
            if (path.empty()) return ctx.Error("\"texture\" must be a resource path");
            auto texture = Resources::TryLoad<Texture>(path);
            if (!texture) return ctx.Error(texture.error().message);
            // A missing or non-numeric "pixelsPerUnit" falls back to 100 without an error. Whole
            // numbers pass is_number too, so 50 reads as 50.0.
            const auto ppu = value.find("pixelsPerUnit");
            // shared_from_this makes the sprite a co-owner of the loaded texture instead of
            // copying its pixels.
            out = Sprite::Create({.name = path,
                                  .texture = texture.value()->shared_from_this(),
                                  .pixelsPerUnit = ppu != value.end() && ppu->is_number() ? ppu->get<float>() : 100.0f});
            return;
        }
        ctx.Error("a sprite needs \"sheet\" and \"name\", or \"texture\"");
    }
};

}  // namespace engine::assets

namespace engine {

// orthographicSize is a Property, read and written through its getter and setter; the other keys
// are bound straight to the members, so no setter runs for them.
void Camera::Describe(assets::TypeBuilder<Camera>& t) {
    t.Property("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
        .Field("rect", &Camera::rect_)
        .Field("depth", &Camera::depth_)
        .Field("cullingMask", &Camera::cullingMask_)
        .Field("clearFlags", &Camera::clearFlags_)
        .Field("backgroundColor", &Camera::background_)
        .Field("nearClipPlane", &Camera::near_)
        .Field("farClipPlane", &Camera::far_);
}

// The base call adds "sortingLayer" and "sortingOrder". It leaves out the material, so a renderer
// that wants one in files binds it itself, as here. The member is protected in Renderer, so the
// pointer has to be formed through MeshRenderer.
void MeshRenderer::Describe(assets::TypeBuilder<MeshRenderer>& t) {
    Renderer::Describe(t);
    t.Field("material", &MeshRenderer::material_)
        .Field("size", &MeshRenderer::size_)
        .Field("pivot", &MeshRenderer::pivot_)
        .Field("uvRect", &MeshRenderer::uvRect_)
        .Field("color", &MeshRenderer::color_);
}

void Light2D::Describe(assets::TypeBuilder<Light2D>& t) {
    Renderer::Describe(t);
    t.Field("color", &Light2D::color_).Field("intensity", &Light2D::intensity_).Field("range", &Light2D::range_);
}

// The member types choose how a value is read: lifetime and startSize are NonNegativeRange, whose
// reader is for values not below 0, while startSpeed is a plain FloatRange and can be negative.
void ParticleSystem::Describe(assets::TypeBuilder<ParticleSystem>& t) {
    Renderer::Describe(t);
    t.Field("seed", &ParticleSystem::seed)
        .Field("playOnEnable", &ParticleSystem::playOnEnable)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("rate", &ParticleSystem::rate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spread", &ParticleSystem::spread)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sprite", &ParticleSystem::sprite);
}

// The "sprite" key is read by ValueTraits<SpritePtr> above. C++ requires that specialisation to be
// declared before the first use that would instantiate it, so keep it ahead of the Describe
// functions.
void SpriteRenderer::Describe(assets::TypeBuilder<SpriteRenderer>& t) {
    Renderer::Describe(t);
    t.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_)
        .Field("drawMode", &SpriteRenderer::drawMode_)
        .Field("size", &SpriteRenderer::size_);
}

// The flag makes repeat calls return at once. Testing and setting it are separate, unsynchronised
// steps, so calls must come from one thread.
void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Decoders start here, on the main thread; loads then decode on any thread.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Loading has two stages: prepare decodes the file's bytes into an Image, and build turns that
    // Image into the Texture, named by its resource path.
    assets::RegisterLoader(assets::Loader<Texture, Image>{
        .extensions = {".png", ".jpg", ".jpeg"},
        .prepare = [](assets::AssetSource&& src) { return DecodeImage(src.bytes, src.info.file); },
        .build = [](Image&& image, const assets::AssetInfo& info) -> Result<std::shared_ptr<Texture>> {
            return Texture::FromImage(std::move(image), info.path);
        },
    });
    // A sprite by path is the whole picture of that path, pivot at its centre.
    assets::RegisterLoader(assets::Loader<Sprite, Image>{
        .extensions = {".png", ".jpg", ".jpeg"},
        .prepare = [](assets::AssetSource&& src) { return DecodeImage(src.bytes, src.info.file); },
        .build = [](Image&& image, const assets::AssetInfo& info) -> Result<std::shared_ptr<Sprite>> {
            // The texture is made directly from this image and not looked up through Resources.
            // pixelsPerUnit is not given, so the default of the description struct applies.
            return Sprite::Create({.name = info.path, .texture = Texture::FromImage(std::move(image), info.path)});
        },
    });
    // Fonts have no prepare stage: build receives the source itself and moves the bytes into the
    // font, avoiding a copy of the file.
    assets::RegisterLoader(assets::Loader<Font>{
        .extensions = {".ttf", ".otf", ".ttc"},
        .build = [](assets::AssetSource&& src, const assets::AssetInfo& info) -> Result<std::shared_ptr<Font>> {
            return Font::FromBytes(std::move(src.bytes), info.path);
        },
    });
    // Each string is what a file writes as "type" to get that class.
    assets::Register<SpriteSheet>("SpriteSheet");
    assets::Register<RenderSettings>("RenderSettings");
    assets::Register<Camera>("Camera");
    assets::Register<SpriteRenderer>("SpriteRenderer");
    assets::Register<Material>("Material");
    assets::Register<MeshRenderer>("MeshRenderer");
    assets::Register<Light2D>("Light2D");
    assets::Register<Animator>("Animator");
    assets::Register<ParticleSystem>("ParticleSystem");
    assets::Register<BoxCollider>("BoxCollider");
    assets::Register<CircleCollider>("CircleCollider");
}

}  // namespace engine
