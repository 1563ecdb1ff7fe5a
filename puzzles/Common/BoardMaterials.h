#pragma once
// The two materials of a board of textured pieces (slide tiles, tower blocks): one for the pieces
// at rest, one for the held piece. A board works on its own copies of its template's materials,
// so the picture it puts on them stays with the board.

#include "engine/render/Material.h"
#include "engine/render/ResourceValues.h"

namespace Qor::Vor {

struct BoardMaterials {
    engine::MaterialRef opaque, transparent;

    /// Copies of the two materials, both showing `picture`.
    void Make(const engine::MaterialRef& opaqueMaterial, const engine::MaterialRef& transparentMaterial,
              const engine::TexturePtr& picture) {
        opaque = opaqueMaterial ? engine::assets::CopyAsset(*opaqueMaterial) : engine::MaterialRef();
        transparent =
            transparentMaterial ? engine::assets::CopyAsset(*transparentMaterial) : engine::MaterialRef();
        for (engine::Material* m : {opaque.get(), transparent.get()})
            if (m) m->setMainTexture(picture);
    }
};

/// The texture of a resource reference as a shared pointer (null when it names none).
inline engine::TexturePtr TextureOf(const engine::assets::ResourceRef<engine::Texture>& ref) {
    engine::Texture* texture = ref.Get();
    return texture ? texture->shared_from_this() : nullptr;
}

}  // namespace Qor::Vor
