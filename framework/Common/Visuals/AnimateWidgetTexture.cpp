/*
 * Moves the texture widget's UV rectangle by rate times frame time, reading it back each frame, so
 * changes made elsewhere are kept.
 */
#include "framework/Common/Visuals/AnimateWidgetTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Qor::Common {

void AnimateWidgetTexture::Awake() {
    if (!Target) Target = GetComponent<engine::ui::UITexture>();
}

void AnimateWidgetTexture::Update() {
    if (!Target) return;
    engine::Rect r = Target->uvRect();
    const float dt = engine::Time::deltaTime();
    r.x += animRate.x * dt;
    r.y += animRate.y * dt;
    Target->setUvRect(r);
}

}  // namespace Qor::Common
