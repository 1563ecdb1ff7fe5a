#pragma once
// Textures and materials in files: a resource path ("Textures/Frame", "Materials/Mirror"), or null
// for none. The resource loads while the file is read, so a missing one is reported at its field;
// users share what was loaded.

#include "engine/assets/Resources.h"
#include "engine/assets/ValueTraits.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine::assets {

namespace detail {
/// Reads a path and loads it; false (with the error recorded) when it is not there. Null reads as none.
template <class T>
bool ReadLoaded(ReadContext& ctx, const Json& value, std::string_view what, Asset<T>& out) {
    out.reset();
    if (value.is_null()) return true;
    if (!value.is_string()) {
        ctx.WrongType(std::string(what) + " path", value);
        return false;
    }
    auto loaded = Resources::TryLoad<T>(value.get<std::string>());
    if (!loaded) {
        ctx.Error(loaded.error().message);
        return false;
    }
    out = std::move(loaded).value();
    return true;
}
}  // namespace detail

template <>
struct ValueTraits<TexturePtr> {
    static std::string Name() { return "texture"; }
    static void Read(ReadContext& ctx, const Json& value, TexturePtr& out) {
        Asset<Texture> texture;
        if (detail::ReadLoaded(ctx, value, "texture", texture)) out = texture ? texture->shared_from_this() : nullptr;
    }
};

template <>
struct ValueTraits<MaterialRef> {
    static std::string Name() { return "material"; }
    static void Read(ReadContext& ctx, const Json& value, MaterialRef& out) {
        MaterialRef material;
        if (detail::ReadLoaded(ctx, value, "material", material)) out = std::move(material);
    }
};

}  // namespace engine::assets
