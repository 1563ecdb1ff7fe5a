#pragma once
// UIRect: the rectangle of an interface object inside its parent's rectangle. Each edge is
// anchor × parent extent + offset (anchors in [0, 1] of the parent, offsets in interface units);
// the pivot, in [0, 1] of the rectangle, is where the object's transform sits. Rotation and scale
// of the transform apply around the pivot.
//
// The transform's local x and y are written from the rectangle. Moving the transform directly
// (a tween, QorTools, re-parenting with the world position kept) moves the rectangle: the offsets
// follow the next time the rectangle is read. A change of size reaches the child rectangles at
// once and tells the components of the object (`IRectListener`). When a rectangle wakes, its
// anchors and offsets place the transform (they win over the transform's position then).

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

/// Components on an interface object that react to their rectangle's size changing.
class IRectListener {
public:
    virtual ~IRectListener() = default;
    virtual void OnRectDimensionsChanged() = 0;
};

/// Anchor presets: they only set the anchors (and the pivot to the same point).
enum class AnchorPreset {
    TopLeft = 0, TopCenter, TopRight, MiddleLeft, Center, MiddleRight, BottomLeft, BottomCenter, BottomRight,
    StretchTop, StretchMiddle, StretchBottom, StretchLeft, StretchCenter, StretchRight, StretchAll
};

class UIRect final : public Behaviour {
public:
    static void Describe(assets::TypeBuilder<UIRect>& t);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsets(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }
    /// Moves the pivot inside the rectangle; the rectangle stays where it is.
    void SetPivot(glm::vec2 pivot);

    /// Sets anchors and pivot from a preset and places a rectangle of `size` there (stretched axes
    /// fill the anchors, inset by `margin`).
    void SetPreset(AnchorPreset preset, glm::vec2 size, float margin = 0.0f);
    /// Anchors at one point of the parent (`anchor`), with the pivot at the same point, a size and
    /// the pivot's place relative to the anchor.
    void SetPointAnchored(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

    /// What layout groups do: on one axis (0 x, 1 y), anchors at the parent's left (x) or top (y)
    /// edge, the rectangle `inset` units in from that edge and `size` units long.
    void SetInsetAndSizeFromParentStart(int axis, float inset, float size);

    /// The size in interface units.
    glm::vec2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    /// Resizes around the pivot (the pivot's place stays).
    void SetSize(glm::vec2 size);
    void SetWidth(float w) { SetSize({w, size_.y}); }
    void SetHeight(float h) { SetSize({size_.x, h}); }

    /// The rectangle in the object's local space (the pivot at the origin).
    engine::Rect rect() const;
    /// The pivot's place in the parent's local space (the transform's local x and y).
    glm::vec2 localPosition() const;
    /// Moves the rectangle so that its pivot lands here (parent's local space).
    void SetLocalPosition(glm::vec2 position);
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;
    /// A point of the rectangle given in [0, 1] of it, in world space.
    glm::vec3 WorldPoint(glm::vec2 normalized) const;

    /// The rectangle of the parent object, or null when the parent has none.
    UIRect* parentRect() const;
    /// Bumps whenever the rectangle's size or place changes; widgets compare it.
    std::uint64_t version() const { return version_; }

    /// Re-reads the parent and the transform and recomputes: used by the layout pass to catch
    /// re-parenting, which sends no callback.
    void Validate();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Awake() override;

private:
    void Adopt() const;  ///< takes in a move of the transform made behind the rectangle's back
    void Apply();        ///< computes size and pivot place from the parent, writes the transform
    engine::Rect ParentLocalRect() const;
    void NotifySizeChanged();

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    mutable glm::vec2 offsetMin_{-50.0f, -50.0f};
    mutable glm::vec2 offsetMax_{50.0f, 50.0f};
    glm::vec2 pivot_{0.5f, 0.5f};

    glm::vec2 size_{100.0f, 100.0f};
    mutable glm::vec2 written_{0.0f};  ///< the local x, y last written to the transform
    bool applied_ = false;             ///< written_ holds a value
    InstanceId parentId_ = 0;          ///< the parent seen by the last Apply
    glm::vec2 parentSize_{0.0f};
    glm::vec2 parentPivot_{0.0f};
    std::uint64_t version_ = 1;
    int notifyDepth_ = 0;
};

/// The rectangle on the object, added when missing.
UIRect* EnsureRect(GameObject* go);

}  // namespace engine::ui
