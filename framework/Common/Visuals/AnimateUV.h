#pragma once
// AnimateUV: scrolls a texture of a renderer's material. The offset moves by `AnimationSpeed` a
// second after every frame's updates; a component that passes 1 or -1 starts again at 0. The
// material is the renderer's shared one (every user scrolls) or, without `UseSharedMaterial`, a
// copy of its own.

#include <string>

#include <glm/vec2.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Qor::Common {

class AnimateUV : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<AnimateUV>& t) {
        t.Field("TextureName", &AnimateUV::TextureName)
            .Field("AnimationSpeed", &AnimateUV::AnimationSpeed)
            .Field("InitialOffset", &AnimateUV::InitialOffset)
            .Field("UseSharedMaterial", &AnimateUV::UseSharedMaterial)
            .Field("TargetRenderer", &AnimateUV::TargetRenderer);
    }

    std::string TextureName;
    glm::vec2 AnimationSpeed{0.0f, 0.2f};
    glm::vec2 InitialOffset{0.0f};
    bool UseSharedMaterial = false;
    engine::Ref<engine::Renderer> TargetRenderer;

    glm::vec2 textureOffset() const { return _textureOffset; }
    engine::Material* animatedMaterial() const { return _animatedMaterial.get(); }

    void LateUpdate() override;

protected:
    void Awake() override;

private:
    glm::vec2 _textureOffset{0.0f};
    engine::MaterialRef _animatedMaterial;
};

}  // namespace Qor::Common
