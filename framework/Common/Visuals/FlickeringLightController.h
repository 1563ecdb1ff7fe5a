#pragma once
// FlickeringLightController: flickers a 2D light between MinIntensity and MaxIntensity, one random
// cycle after another, and mirrors it as the alpha of the colour "_Color" of an interface
// material (the light's intensity over MaxIntensity, times 0.6). At destruction the glow's alpha
// goes back to 0, so the shared material is left without it.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/ResourceValues.h"

namespace Qor::Common {

class FlickeringLightController : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<FlickeringLightController>& t) {
        t.Field("TargetLight", &FlickeringLightController::TargetLight)
            .Field("MinIntensity", &FlickeringLightController::MinIntensity)
            .Field("MaxIntensity", &FlickeringLightController::MaxIntensity)
            .Field("MinDuration", &FlickeringLightController::MinDuration)
            .Field("MaxDuration", &FlickeringLightController::MaxDuration)
            .Field("MatFakeUILight", &FlickeringLightController::MatFakeUILight);
    }

    static constexpr std::string_view kColorProperty = "_Color";

    engine::Ref<engine::Light2D> TargetLight;
    float MinIntensity = 0.0f;
    float MaxIntensity = 0.0f;
    float MinDuration = 0.1f;
    float MaxDuration = 0.2f;
    engine::MaterialRef MatFakeUILight;

    const engine::Color& fakeUIColor() const { return _fakeUIColor; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Flicker();
    /// One frame of a cycle; gives the fraction applied.
    float Apply(float start, float target, double cycleStart, float duration);

    std::string _colorPropertyID;
    engine::Color _fakeUIColor = engine::Color::white();
};

}  // namespace Qor::Common
