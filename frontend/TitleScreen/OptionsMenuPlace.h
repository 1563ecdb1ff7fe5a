#pragma once
// OptionsMenuPlace: the title scene's place of the options menu. At creation it copies the one
// options-menu template (which the game screen copies too) in under itself, so both screens show
// the same menu. Scene files will name the template directly once they can copy one in place.

#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace Qor::Vor {

class OptionsMenuPlace : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<OptionsMenuPlace>& t) { t.Field("Template", &OptionsMenuPlace::Template); }

    engine::assets::ResourceRef<engine::assets::Template> Template;

protected:
    void Awake() override;
};

}  // namespace Qor::Vor
