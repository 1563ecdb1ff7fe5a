#pragma once
// UIPanel: a group of widgets drawn together. Panels are drawn in order of depth (then of the
// hierarchy); a panel's alpha multiplies the alpha of everything under it; a clipping panel shows
// its widgets only inside its rectangle, optionally fading them out over soft edges. The widgets
// of a panel are those below it up to the next panel.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Rect.h"
#include "engine/ui/Geometry.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIRect;

/// Numeric values kept for scene files.
enum class UIClipping { None = 0, SoftClip = 1, ConstrainButDontClip = 2 };

class UIPanel : public Behaviour {
public:
    static void Describe(assets::TypeBuilder<UIPanel>& t);

    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    /// Its own alpha times that of the panels above.
    float finalAlpha() const;
    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }

    UIClipping clipping() const { return clipping_; }
    void setClipping(UIClipping c) { clipping_ = c; }
    bool clips() const { return clipping_ == UIClipping::SoftClip; }
    /// Units faded out at the left/right and bottom/top edges of the clip rectangle.
    glm::vec2 clipSoftness() const { return softness_; }
    void setClipSoftness(glm::vec2 s) { softness_ = s; }

    UIRect* rectTransform() const { return rect_.get(); }
    /// The clip rectangle (the panel's rectangle) in the panel's local space, with its softness.
    ClipRegion clipRegion() const;
    /// The region that constrains content (the clip rectangle less its soft edges).
    engine::Rect constrainRegion() const;
    /// Whether a world point is inside this panel's clip rectangle and those of clipping panels above.
    bool IsVisible(const glm::vec3& worldPoint) const;

    /// How far a rectangle (min and max corners in the panel's local space) must move to lie
    /// inside the constrain region; a rectangle larger than the region must cover it instead.
    glm::vec2 CalculateConstrainOffset(glm::vec2 min, glm::vec2 max) const;
    /// Moves `target` so that its widgets' bounds lie inside the constrain region: at once, or by
    /// a spring. Gives whether it had to move.
    bool ConstrainTargetToBounds(Transform* target, bool immediate);

    /// The nearest panel above `t` (or on it).
    static UIPanel* Find(const Transform* t);
    /// The nearest panel strictly above this one.
    UIPanel* parentPanel() const;

protected:
    void Awake() override;

private:
    float alpha_ = 1.0f;
    int depth_ = 0;
    UIClipping clipping_ = UIClipping::None;
    glm::vec2 softness_{0.0f};
    Ref<UIRect> rect_;  // a sibling: may be destroyed before this
};

/// The constrain arithmetic shared by panels and scroll views: the offset that moves [min, max]
/// into [areaMin, areaMax], or makes it cover the area when it is larger.
glm::vec2 ConstrainRect(glm::vec2 min, glm::vec2 max, glm::vec2 areaMin, glm::vec2 areaMax);

}  // namespace engine::ui
