// File fields of the layout components: rectangles, roots, panels, colliders, layout groups,
// fitters, grids and tables.

#include "engine/assets/ResourceRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/ui/EnumNames.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Describe.h"
#include "engine/ui/detail/Register.h"

namespace engine::ui {

// Each string is the key a file uses and is kept apart from the member's name, so a member can be
// renamed freely while changing a string changes the file format. The value goes straight into the
// member through the pointer, with no setter named here.
void UIRect::Describe(assets::TypeBuilder<UIRect>& t) {
    t.Field("anchorMin", &UIRect::anchorMin_)
        .Field("anchorMax", &UIRect::anchorMax_)
        .Field("offsetMin", &UIRect::offsetMin_)
        .Field("offsetMax", &UIRect::offsetMax_)
        .Field("pivot", &UIRect::pivot_);
}

// Three keys differ from their members: referenceResolution fills reference_, screenMatchMode
// fills matchMode_ and matchWidthOrHeight fills match_. Search by the string when tracing a value
// from a file.
void UIRoot::Describe(assets::TypeBuilder<UIRoot>& t) {
    t.Field("scaling", &UIRoot::scaling_)
        .Field("referenceResolution", &UIRoot::reference_)
        .Field("screenMatchMode", &UIRoot::matchMode_)
        .Field("matchWidthOrHeight", &UIRoot::match_)
        .Field("sortingOrder", &UIRoot::sortingOrder_);
}

// The key clipSoftness fills softness_. The alpha here is the panel's own factor; DrawList
// multiplies it by the enclosing panels' alpha while walking, so the file never holds the combined
// value.
void UIPanel::Describe(assets::TypeBuilder<UIPanel>& t) {
    t.Field("alpha", &UIPanel::alpha_)
        .Field("depth", &UIPanel::depth_)
        .Field("clipping", &UIPanel::clipping_)
        .Field("clipSoftness", &UIPanel::softness_);
}

void UICollider::Describe(assets::TypeBuilder<UICollider>& t) { t.Field("padding", &UICollider::padding_); }

// The members are bound one by one with no check between them, so nothing here stops a minimum
// from exceeding a preferred size. The key layoutPriority maps to the member priority.
void LayoutElement::Describe(assets::TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::priority);
}

void RectOffset::Describe(assets::TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

// Adds no keys of its own. The derived type's builder is handed to the shared base, so the
// inherited fields become part of this type's description; a field added to the base appears in
// both directions' groups.
void HorizontalLayoutGroup::Describe(assets::TypeBuilder<HorizontalLayoutGroup>& t) {
    HorizontalOrVerticalLayoutGroup::Describe(t);
}

// Same forwarding as HorizontalLayoutGroup, so both types accept the same keys and differ only in
// the name they are registered under.
void VerticalLayoutGroup::Describe(assets::TypeBuilder<VerticalLayoutGroup>& t) {
    HorizontalOrVerticalLayoutGroup::Describe(t);
}

// Builds on LayoutGroup directly, not on the horizontal-or-vertical base, so spacing has to be
// listed here as the grid's own member.
void GridLayoutGroup::Describe(assets::TypeBuilder<GridLayoutGroup>& t) {
    LayoutGroup::Describe(t);
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::Describe(assets::TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void AspectRatioFitter::Describe(assets::TypeBuilder<AspectRatioFitter>& t) {
    t.Field("aspectMode", &AspectRatioFitter::aspectMode).Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

// The container's shared fields come first through the base call; dropping that call would lose
// them from the description of UIGrid without any compile error.
void UIGrid::Describe(assets::TypeBuilder<UIGrid>& t) {
    UIChildContainer::Describe(t);
    t.Field("arrangement", &UIGrid::arrangement)
        .Field("maxPerLine", &UIGrid::maxPerLine)
        .Field("cellWidth", &UIGrid::cellWidth)
        .Field("cellHeight", &UIGrid::cellHeight);
}

// Follows the same pattern as UIGrid: the UIChildContainer fields, then the table's own. Neither
// type takes anything from the LayoutGroup family.
void UITable::Describe(assets::TypeBuilder<UITable>& t) {
    UIChildContainer::Describe(t);
    t.Field("columns", &UITable::columns)
        .Field("direction", &UITable::direction)
        .Field("cellAlignment", &UITable::cellAlignment)
        .Field("padding", &UITable::padding);
}

namespace detail {

// Ties each type to the name it is known by, which is separate from the C++ class name even though
// the two match here. The shared bases LayoutGroup, HorizontalOrVerticalLayoutGroup and
// UIChildContainer get no entry, since their fields arrive through the derived types' Describe. A
// new layout component needs both a Describe and a line here.
void RegisterLayoutTypes() {
    assets::Register<UIRect>("UIRect");
    assets::Register<UIRoot>("UIRoot");
    assets::Register<UIPanel>("UIPanel");
    assets::Register<UICollider>("UICollider");
    assets::Register<LayoutElement>("LayoutElement");
    assets::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    assets::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    assets::Register<GridLayoutGroup>("GridLayoutGroup");
    assets::Register<ContentSizeFitter>("ContentSizeFitter");
    assets::Register<AspectRatioFitter>("AspectRatioFitter");
    assets::Register<UIGrid>("UIGrid");
    assets::Register<UITable>("UITable");
}

}  // namespace detail
}  // namespace engine::ui
