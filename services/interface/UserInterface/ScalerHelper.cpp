/*
 * Keeps no state between calls: each size change reads the element's current rect, derives one
 * uniform factor and writes it to every target that is still set.
 */
#include "services/interface/UserInterface/ScalerHelper.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace VelmoraNet::UserInterface {

void ScalerHelper::Describe(engine::assets::TypeBuilder<ScalerHelper>& t) {
    t.Field("_referenceSize", &ScalerHelper::_referenceSize).Field("_targets", &ScalerHelper::_targets);
}

void ScalerHelper::OnRectDimensionsChanged() {
    engine::ui::UIRect* own = GetComponent<engine::ui::UIRect>();
    if (!own || _referenceSize.x == 0.0f || _referenceSize.y == 0.0f) return;
    const engine::Rect r = own->rect();
    // With a 100 x 200 reference in a 300 x 300 rect, min(3, 1.5) = 1.5.
    const float s = std::min(r.width / _referenceSize.x, r.height / _referenceSize.y);
    for (const engine::Ref<engine::Transform>& target : _targets)
        if (engine::Transform* t = target.get()) t->setLocalScale(glm::vec3(s, s, s));
}

}  // namespace VelmoraNet::UserInterface
