#include "framework/Common/Visuals/AnimateUV.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Qor::Common {

void AnimateUV::Awake() {
    if (!TargetRenderer) TargetRenderer = GetComponent<engine::Renderer>();
    engine::Renderer* r = TargetRenderer.get();
    if (!r) return;
    if (!UseSharedMaterial) r->material();  // the renderer's own copy from now on
    _animatedMaterial = r->sharedMaterial();
    if (_animatedMaterial) _animatedMaterial->SetTextureOffset(TextureName, InitialOffset);
    _textureOffset = InitialOffset;
}

void AnimateUV::LateUpdate() {
    _textureOffset += AnimationSpeed * engine::Time::deltaTime();
    // Reset to 0, not wrapped by 1: the texture repeats, so the jump is meant to be unseen.
    for (int i = 0; i < 2; ++i)
        if (_textureOffset[i] > 1.0f || _textureOffset[i] < -1.0f) _textureOffset[i] = 0.0f;
    const engine::Renderer* own = GetComponent<engine::Renderer>();
    if (own && own->enabled() && _animatedMaterial) _animatedMaterial->SetTextureOffset(TextureName, _textureOffset);
}

}  // namespace Qor::Common
