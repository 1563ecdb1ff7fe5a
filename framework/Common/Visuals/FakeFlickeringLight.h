#pragma once
// FakeFlickeringLight: imitates a flickering light on a renderer by moving the float "_Intensity"
// of its property block from the current intensity towards a random one in MinIntensity..
// MaxIntensity, over a random MinDuration..MaxDuration seconds, cycle after cycle (game time).

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Qor::Common {

class FakeFlickeringLight : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<FakeFlickeringLight>& t) {
        t.Field("Intensity", &FakeFlickeringLight::Intensity)
            .Field("MinIntensity", &FakeFlickeringLight::MinIntensity)
            .Field("MaxIntensity", &FakeFlickeringLight::MaxIntensity)
            .Field("MinDuration", &FakeFlickeringLight::MinDuration)
            .Field("MaxDuration", &FakeFlickeringLight::MaxDuration)
            .Field("Renderer", &FakeFlickeringLight::Renderer);
    }

    static constexpr std::string_view kIntensityProperty = "_Intensity";

    float Intensity = 0.0f;
    float MinIntensity = 0.0f;
    float MaxIntensity = 0.0f;
    float MinDuration = 0.1f;
    float MaxDuration = 0.2f;
    engine::Ref<engine::Renderer> Renderer;

    float newLightIntensityPercent = 0.0f;
    float duration = 0.0f;
    float perLerp = 0.0f;
    double timeStart = 0.0;
    float startIntensity = 0.0f;
    float endIntensity = 0.0f;

    void Start() override;
    void Update() override;

protected:
    void Awake() override;

private:
    std::string _intensityPropertyID;
    engine::MaterialPropertyBlock _intensityPropertyBlock;
    bool _started = false;  ///< the first cycle has begun
};

}  // namespace Qor::Common
