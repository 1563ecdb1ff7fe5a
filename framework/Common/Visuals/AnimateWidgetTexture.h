#pragma once
// AnimateWidgetTexture: scrolls a texture widget's shown area by `animRate` a second (no wrap).

#include <glm/vec2.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"

namespace Qor::Common {

class AnimateWidgetTexture : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<AnimateWidgetTexture>& t) {
        t.Field("animRate", &AnimateWidgetTexture::animRate).Field("Target", &AnimateWidgetTexture::Target);
    }

    glm::vec2 animRate{1.0f, 0.0f};
    engine::Ref<engine::ui::UITexture> Target;

    void Update() override;

protected:
    void Awake() override;
};

}  // namespace Qor::Common
