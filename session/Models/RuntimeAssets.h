#pragma once
// The kinds of run-time asset through which content records name built-in resources (pictures,
// state-machine templates). In the database file: the resource path ("Textures/Monsters/X"), an
// editor path ("Assets/Resources/Textures/Monsters/X.png"), {"Path": ...}, or null for none.

#include <string>

#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/fsm/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/Tools/RuntimeAsset.h"

class RuntimeTexture : public RuntimeAsset<engine::Texture> {
public:
    RuntimeTexture() = default;
};

/// A sprite is the whole of one picture; the texture is what is cached.
class RuntimeSprite : public RuntimeAsset<engine::Texture> {
public:
    /// The world width of a record's picture, whatever its pixel size: a monster or an item stands
    /// on the board as wide as a node, and the message pop-up draws a picture of this width at its
    /// icon's own size.
    static constexpr float kWorldWidth = 0.29257143f;

    RuntimeSprite() = default;
    /// The picture as a sprite, `kWorldWidth` wide; null without a path or when the picture is missing.
    engine::SpritePtr Sprite() {
        engine::Texture* texture = Asset();
        if (!texture) return nullptr;
        const float pixelsPerUnit = texture->width() > 0 ? static_cast<float>(texture->width()) / kWorldWidth : 100.0f;
        return engine::Sprite::Create(
            {.name = Path, .texture = texture->shared_from_this(), .pixelsPerUnit = pixelsPerUnit});
    }
};

class RuntimeGameObject : public RuntimeAsset<engine::assets::Template> {
public:
    RuntimeGameObject() = default;
};

class RuntimeScriptableObject : public RuntimeAsset<engine::assets::DataAsset> {
public:
    RuntimeScriptableObject() = default;
};

class RuntimeFsmTemplate : public RuntimeAsset<engine::fsm::Template> {
public:
    RuntimeFsmTemplate() = default;
    explicit RuntimeFsmTemplate(std::string path) : RuntimeAsset(std::move(path)) {}
};

class RuntimeAudioClip : public RuntimeAsset<engine::AudioClip> {
public:
    RuntimeAudioClip() = default;
};

/// Reads a run-time asset's path: a string, {"Path": string}, or null.
void ReadRuntimeAssetPath(engine::assets::ReadContext& ctx, const engine::assets::Json& value, std::string& path);

template <class R>
struct RuntimeAssetTraits {
    static std::string Name() { return "resource path"; }
    static void Read(engine::assets::ReadContext& ctx, const engine::assets::Json& value, R& out) {
        ReadRuntimeAssetPath(ctx, value, out.Path);
    }
};

// Full specializations: they win over the described-struct reading of RuntimeAsset's own fields.
template <>
struct engine::assets::ValueTraits<RuntimeTexture> : RuntimeAssetTraits<RuntimeTexture> {};
template <>
struct engine::assets::ValueTraits<RuntimeSprite> : RuntimeAssetTraits<RuntimeSprite> {};
template <>
struct engine::assets::ValueTraits<RuntimeGameObject> : RuntimeAssetTraits<RuntimeGameObject> {};
template <>
struct engine::assets::ValueTraits<RuntimeScriptableObject> : RuntimeAssetTraits<RuntimeScriptableObject> {};
template <>
struct engine::assets::ValueTraits<RuntimeFsmTemplate> : RuntimeAssetTraits<RuntimeFsmTemplate> {};
template <>
struct engine::assets::ValueTraits<RuntimeAudioClip> : RuntimeAssetTraits<RuntimeAudioClip> {};
