/*
 * Measures the widgets under one object by carrying their world-space corners into another
 * object's local space and growing a box around them.
 */
#include "engine/ui/Bounds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

UIBounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content, bool includeInactive) {
    UIBounds b;
    if (!content || !relativeTo) return b;
    const glm::mat4 toRelative = relativeTo->worldToLocalMatrix();
    content->gameObject()->Walk(includeInactive, [&](const GameObject& go) {
        for (UIWidget* w : go.GetComponents<UIWidget>()) {
            if (!includeInactive && !w->enabled()) continue;
            const UIRect* r = w->rectTransform();
            if (!r) continue;
            // All corners are transformed because a rotation between the spaces can make any one
            // of them the extreme; w = 1 keeps the translation.
            for (const glm::vec3& c : r->WorldCorners()) b.Encapsulate(glm::vec3(toRelative * glm::vec4(c, 1.0f)));
        }
        return true;
    });
    if (b.empty) {
        const glm::vec3 at = glm::vec3(toRelative * glm::vec4(content->position(), 1.0f));
        // `empty` stays true, so callers can still tell this point from a real box.
        b.min = b.max = at;
    }
    return b;
}

UIBounds CalculateRelativeWidgetBounds(const Transform* content, bool includeInactive) {
    return CalculateRelativeWidgetBounds(content, content, includeInactive);
}

}  // namespace engine::ui
