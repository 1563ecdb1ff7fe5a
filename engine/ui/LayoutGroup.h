#pragma once
// Layout groups: they size and place their active children (those with a rectangle that do not
// ignore layout) from the children's minimum, preferred and flexible sizes, inside a padding,
// with spacing and an alignment of the whole block. A group is itself a layout element: its sizes
// are its children's summed up, so groups nest and content-size fitters can fit a group.
//   VerticalLayoutGroup / HorizontalLayoutGroup  a column or a row
//   GridLayoutGroup                               cells of one size, in rows or columns
// Children are placed from the parent's top-left corner (their anchors are set to it).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRect.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

struct RectOffset {
    static void Describe(assets::TypeBuilder<RectOffset>& t);
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

/// Numeric values kept for scene files.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup, public IRectListener {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    const RectOffset& padding() const { return padding_; }
    void setPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return alignment_; }
    void setChildAlignment(TextAnchor a);

    float minLayoutWidth() const override { return total_[0].min; }
    float preferredLayoutWidth() const override { return total_[0].preferred; }
    float flexibleLayoutWidth() const override { return total_[0].flexible; }
    float minLayoutHeight() const override { return total_[1].min; }
    float preferredLayoutHeight() const override { return total_[1].preferred; }
    float flexibleLayoutHeight() const override { return total_[1].flexible; }
    void CalculateLayoutInputHorizontal() override;

    /// Asks for a rebuild of the layout this group belongs to.
    void SetDirty();
    void OnEnable() override;
    void OnDisable() override;
    void OnRectDimensionsChanged() override;

protected:
    struct Totals {
        float min = 0.0f, preferred = 0.0f, flexible = -1.0f;
    };
    void Awake() override;
    /// The children the group lays out, gathered by CalculateLayoutInputHorizontal.
    const std::vector<UIRect*>& rectChildren() const { return children_; }
    UIRect* rect() const { return rect_.get(); }
    void SetTotals(int axis, float min, float preferred, float flexible) { total_[axis] = {min, preferred, flexible}; }
    float totalMin(int axis) const { return total_[axis].min; }
    float totalPreferred(int axis) const { return total_[axis].preferred; }
    float totalFlexible(int axis) const { return total_[axis].flexible; }
    /// 0, 0.5 or 1: where the alignment puts the block on an axis (for y, from the top).
    float AlignmentOnAxis(int axis) const;
    /// Where a block of `required` units (padding excluded) starts on an axis, from the start edge.
    float StartOffset(int axis, float required) const;
    void SetChild(UIRect* child, int axis, float pos, float size) { child->SetInsetAndSizeFromParentStart(axis, pos, size); }

private:
    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Ref<UIRect> rect_;  // a sibling: may be destroyed before this
    std::vector<UIRect*> children_;
    Totals total_[2];
};

/// A row (horizontal) or a column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    float spacing() const { return spacing_; }
    void setSpacing(float s);
    /// Whether the group sets its children's sizes (else it only places them).
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Whether children share extra space even when they are not flexible.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    void CalcAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);

private:
    void ChildSizes(const UIRect* child, int axis, float& min, float& preferred, float& flexible) const;
    float spacing_ = 0.0f;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(assets::TypeBuilder<HorizontalLayoutGroup>& t);
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(assets::TypeBuilder<VerticalLayoutGroup>& t);
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

/// Numeric values kept for scene files.
enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(assets::TypeBuilder<GridLayoutGroup>& t);

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    /// Cells fill rows first (Horizontal) or columns first (Vertical).
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace engine::ui
