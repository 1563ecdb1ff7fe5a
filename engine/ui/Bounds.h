#pragma once
// Bounds of widgets under an object, in the local space of another object: what tables, scroll
// views and pop-ups measure their content by.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace engine::ui {

struct UIBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;  ///< no widget was found

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    void Encapsulate(const glm::vec3& p) {
        if (empty) {
            min = max = p;
            empty = false;
        } else {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
    }
};

/// The box around the rectangles of every widget on `content` and below it, in `relativeTo`'s
/// local space. Inactive objects and disabled widgets count only with `includeInactive`. Empty
/// bounds sit at `content`'s position.
UIBounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                       bool includeInactive = false);
/// The same in `content`'s own space.
UIBounds CalculateRelativeWidgetBounds(const Transform* content, bool includeInactive = false);

}  // namespace engine::ui
