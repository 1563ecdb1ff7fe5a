/*
 * Runs an endless chain of fades on one shader float. Awake finds the renderer, Start takes its
 * property block as the base, and Update picks a new goal when a fade ends, then writes the
 * current value back.
 */
#include "framework/Common/Visuals/FakeFlickeringLight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Qor::Common {

void FakeFlickeringLight::Awake() {
    if (!Renderer) Renderer = GetComponent<engine::Renderer>();
}

void FakeFlickeringLight::Start() {
    if (!Renderer) return;
    _intensityPropertyID = std::string(kIntensityProperty);
    Renderer->GetPropertyBlock(_intensityPropertyBlock);
}

void FakeFlickeringLight::Update() {
    engine::Renderer* r = Renderer.get();
    if (!r) return;
    const double now = engine::Time::time();
    // perLerp is stored unclamped so that reaching 1 starts the next cycle a frame later, after
    // the goal has been shown. From 0.2 to 0.8 over 0.1 s, 0.05 s gives 0.5.
    if (!_started || perLerp >= 1.0f) {
        _started = true;
        newLightIntensityPercent = engine::Random::value();
        startIntensity = Intensity;
        endIntensity = MinIntensity + newLightIntensityPercent * (MaxIntensity - MinIntensity);
        duration = engine::Random::Range(MinDuration, MaxDuration);
        timeStart = now;
    }
    // A zero duration completes at once rather than dividing by zero.
    perLerp = duration > 0.0f ? static_cast<float>((now - timeStart) / duration) : 1.0f;
    Intensity = startIntensity + (endIntensity - startIntensity) * std::clamp(perLerp, 0.0f, 1.0f);
    _intensityPropertyBlock.SetFloat(_intensityPropertyID, Intensity);
    r->SetPropertyBlock(_intensityPropertyBlock);
}

}  // namespace Qor::Common
