#include "framework/Common/Visuals/FlickeringLightController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Qor::Common {

void FlickeringLightController::Start() {
    // The property and the glow's colour come first: the routine's first step runs at once and
    // writes them.
    _colorPropertyID = std::string(kColorProperty);
    if (MatFakeUILight) _fakeUIColor = MatFakeUILight->GetColor(_colorPropertyID);
    if (TargetLight) StartCoroutine(Flicker());
}

float FlickeringLightController::Apply(float start, float target, double cycleStart, float duration) {
    // A zero duration completes at once rather than dividing by zero.
    const float fraction =
        duration > 0.0f ? static_cast<float>((engine::Time::time() - cycleStart) / duration) : 1.0f;
    engine::Light2D* light = TargetLight.get();
    light->setIntensity(start + (target - start) * std::clamp(fraction, 0.0f, 1.0f));
    _fakeUIColor.a = MaxIntensity != 0.0f ? light->intensity() / MaxIntensity * 0.6f : 0.0f;
    if (MatFakeUILight) MatFakeUILight->SetColor(_colorPropertyID, _fakeUIColor);
    return fraction;
}

engine::Routine FlickeringLightController::Flicker() {
    while (TargetLight) {
        const float target = MinIntensity + engine::Random::value() * (MaxIntensity - MinIntensity);
        const float start = TargetLight->intensity();
        const float duration = engine::Random::Range(MinDuration, MaxDuration);
        const double cycleStart = engine::Time::time();
        for (;;) {
            if (!TargetLight) co_return;  // the light went away
            const float fraction = Apply(start, target, cycleStart, duration);
            co_await engine::NextFrame{};
            if (fraction >= 1.0f) break;
        }
    }
}

void FlickeringLightController::OnDestroy() {
    if (!MatFakeUILight) return;
    // Destroyed before its first frame: the colour was never remembered, so keep the material's.
    if (_colorPropertyID.empty()) _fakeUIColor = MatFakeUILight->GetColor(kColorProperty);
    _fakeUIColor.a = 0.0f;
    MatFakeUILight->SetColor(kColorProperty, _fakeUIColor);
}

}  // namespace Qor::Common
