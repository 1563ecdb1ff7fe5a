/*
 * Tests points against a padded rectangle and adds colliders to objects that have none.
 */
#include "engine/ui/UICollider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

bool UICollider::Contains(glm::vec2 p) const {
    const UIRect* r = GetComponent<UIRect>();
    if (!r) return false;
    const engine::Rect a = r->rect();
    // Edges count as inside: with xMin 0 and left padding 10, x = -10 still hits.
    return p.x >= a.xMin() - padding_.x && p.x <= a.xMax() + padding_.z && p.y >= a.yMin() - padding_.y &&
           p.y <= a.yMax() + padding_.w;
}

UICollider* EnsureCollider(GameObject* go) {
    if (!go) return nullptr;
    if (auto* c = go->GetComponent<UICollider>()) return c;
    return go->AddComponent<UICollider>();
}

}  // namespace engine::ui
