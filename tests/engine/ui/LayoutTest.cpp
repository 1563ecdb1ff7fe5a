/*
 * Checks where rectangles end up: anchors against the window, the root's scale, pivots and
 * offsets, bounds, and the layout groups and fitters. A test builds a small tree under the root of
 * a UiWorld, changes something, usually runs Step so that the layout pass happens, and compares
 * sizes and corners with numbers worked out by hand. Some changes are read without a Step, which
 * shows that they take effect at once. Coordinates have y pointing up, and corners are numbered 0
 * bottom left, 1 top left, 2 top right.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

// Goes from world space to the root's own space and from there to pixels, so the root's scale is
// part of the result. The z coordinate is dropped.
glm::vec2 ScreenOf(const UIRoot* root, const glm::vec3& world) {
    const glm::vec3 local = root->transform()->InverseTransformPoint(world);
    return root->LocalToScreen({local.x, local.y});
}

// Positions pass through several float transforms, so a hundredth of a unit is allowed on each
// axis.
void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

}  // namespace

// Margins and sizes are in interface units, so in pixels they grow with the scale. At 1920 x 1080
// the scale is 1080 / 720 = 1.5: the corner's margin of 10 becomes 15 pixels, giving 1905 and
// 1065, and the filled area is 1920 / 1.5 - 40 = 1240 by 720 - 40 = 680. At 2560 x 720 the height
// is unchanged, so the scale stays 1 and only the width grows.
TEST(LayoutTest, AnchorsFollowTheWindowAtTwoSizes) {
    UiWorld w({1280, 720});
    auto* corner = GameObject::Create("corner", w.root()->transform());
    EnsureRect(corner)->SetPreset(AnchorPreset::TopRight, {100, 50}, 10);
    auto* fill = GameObject::Create("fill", w.root()->transform());
    EnsureRect(fill)->SetPreset(AnchorPreset::StretchAll, {0, 0}, 20);
    auto* bar = GameObject::Create("bar", w.root()->transform());
    EnsureRect(bar)->SetPreset(AnchorPreset::StretchBottom, {0, 40});

    struct Case {
        glm::ivec2 window;
        float scale;
        glm::vec2 cornerTopRight;  ///< screen pixels
        glm::vec2 fillSize;        ///< interface units
    };
    // The reference is 1280 × 720, matched by height.
    const Case cases[] = {
        {{1280, 720}, 1.0f, {1270, 710}, {1240, 680}},
        {{2560, 720}, 1.0f, {2550, 710}, {2520, 680}},
        {{1920, 1080}, 1.5f, {1905, 1065}, {1240, 680}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
        w.Resize(c.window);
        // The new window size reaches the root and its anchored children during the step.
        w.Step();
        EXPECT_FLOAT_EQ(w.root()->scale(), c.scale);
        EXPECT_FLOAT_EQ(w.root()->pixelSizeAdjustment(), 1.0f / c.scale);
        ExpectNear(ScreenOf(w.root(), corner->GetComponent<UIRect>()->WorldCorners()[2]), c.cornerTopRight);
        ExpectNear(corner->GetComponent<UIRect>()->size(), {100, 50});
        ExpectNear(fill->GetComponent<UIRect>()->size(), c.fillSize);
        const auto barCorners = bar->GetComponent<UIRect>()->WorldCorners();
        ExpectNear(ScreenOf(w.root(), barCorners[0]), {0, 0});
        // The bar spans the full window width, and its 40 units are 60 pixels at scale 1.5.
        ExpectNear(ScreenOf(w.root(), barCorners[2]), {static_cast<float>(c.window.x), 40 * c.scale});
    }
}

TEST(LayoutTest, ScreenMatchModesFitTheReferenceToTheWindow) {
    // A 1000 x 500 window and a 500 x 500 reference: the width ratio is 2, the height ratio 1.
    struct Case {
        ScreenMatchMode mode;
        // 0 follows the width ratio and 1 the height ratio.
        float match;
        float scale;
        glm::vec2 size;
    };
    // Expand takes the smaller ratio and Shrink the larger. Their match values are the ones that
    // would give the opposite scale under MatchWidthOrHeight, so the rows also show that match is
    // ignored there. The size is the window divided by the scale: 1000 / 2 by 500 / 2 is 500 x
    // 250.
    const Case cases[] = {
        {ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f, {500, 250}},
        {ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f, {1000, 500}},
        {ScreenMatchMode::Expand, 0.0f, 1.0f, {1000, 500}},
        {ScreenMatchMode::Shrink, 1.0f, 2.0f, {500, 250}},
    };
    UiWorld w({1000, 500}, {500, 500});
    for (const Case& c : cases) {
        w.root()->setScreenMatchMode(c.mode);
        w.root()->setMatchWidthOrHeight(c.match);
        // Applies the new mode at once, without running a frame.
        UIRoot::ForceUpdate();
        EXPECT_FLOAT_EQ(w.root()->scale(), c.scale) << static_cast<int>(c.mode);
        ExpectNear(w.root()->size(), c.size);
    }
}

TEST(LayoutTest, MovingTheTransformMovesTheRectangle) {
    UiWorld w;
    auto* panel = w.Child("panel", {200, 100});
    auto* child = GameObject::Create("child", panel->transform());
    EnsureRect(child)->SetPreset(AnchorPreset::StretchAll, {0, 0}, 10);
    panel->transform()->setLocalPosition({50, 25, 0});
    UIRect* r = panel->GetComponent<UIRect>();
    // The panel is 200 x 100 around its pivot, so its lower left corner goes from (-100, -50) to
    // (-50, -25) when the transform moves by (50, 25).
    ExpectNear(r->offsetMin(), {-50, -25});
    ExpectNear(r->localPosition(), {50, 25});
    // A resize keeps the pivot where it is and reaches the stretched child at once.
    r->SetSize({300, 100});
    ExpectNear(r->localPosition(), {50, 25});
    ExpectNear(child->GetComponent<UIRect>()->size(), {280, 80});
    // The pivot moves inside the rectangle; the edges stay.
    r->SetPivot({0, 0});
    ExpectNear(r->localPosition(), {-100, -25});
    ExpectNear(child->GetComponent<UIRect>()->localPosition(), {150, 50});
}

TEST(LayoutTest, ReparentingIsCaughtByTheLayoutPass) {
    UiWorld w;
    auto* a = w.Child("a", {100, 100});
    auto* b = w.Child("b", {400, 300});
    auto* c = GameObject::Create("c", a->transform());
    EnsureRect(c)->SetPreset(AnchorPreset::StretchAll, {0, 0});
    // The stretch anchors and zero insets stay with c, so under b it must grow from 100 x 100 to
    // 400 x 300.
    c->transform()->SetParent(b->transform(), false);
    w.Step();
    ExpectNear(c->GetComponent<UIRect>()->size(), {400, 300});
}

TEST(LayoutTest, RelativeBoundsCountInactiveWidgetsOnlyWhenAsked) {
    UiWorld w;
    auto* parent = w.Child("parent", {10, 10});
    w.Child("rect", {1000, 1000}, {0, 0}, parent);  // a rectangle without a widget counts for nothing
    auto* shown = w.Child("shown", {40, 20}, {100, 0}, parent);
    shown->AddComponent<UISprite>();
    auto* hidden = w.Child("hidden", {20, 20}, {-100, 50}, parent);
    hidden->AddComponent<UISprite>();
    hidden->SetActive(false);
    // Only the shown sprite counts: 40 x 20 around (100, 0) spans 80 to 120 and -10 to 10. The
    // parent's own 10 x 10 rectangle has no widget and adds nothing.
    const UIBounds active = CalculateRelativeWidgetBounds(parent->transform());
    ASSERT_FALSE(active.empty);
    ExpectNear(glm::vec2(active.min), {80, -10});
    ExpectNear(glm::vec2(active.max), {120, 10});
    // The hidden sprite spans -110 to -90 and 40 to 60, so the box grows to the left and upwards
    // while its right and lower edges stay.
    const UIBounds all = CalculateRelativeWidgetBounds(parent->transform(), true);
    ExpectNear(glm::vec2(all.min), {-110, -10});
    ExpectNear(glm::vec2(all.max), {120, 60});
}

TEST(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    UiWorld w;
    auto* column = w.Child("column", {200, 400});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom.
    group->setPadding({10, 10, 20, 0});
    group->setSpacing(5);
    group->childControlWidth = true;
    group->childControlHeight = true;
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = w.Child("item", {50, 50}, {0, 0}, column);
        auto* e = item->AddComponent<LayoutElement>();
        e->preferredHeight = 30.0f + 10.0f * static_cast<float>(i);
        e->preferredWidth = 80;
        items.push_back(item);
    }
    // The preferred heights are 30, 40 and 50. What remains of the column after padding, two gaps
    // and the first two items is 400 - 20 - 10 - 30 - 40 = 300, and all of it goes to the last
    // item.
    items[2]->GetComponent<LayoutElement>()->flexibleHeight = 1;  // takes the rest
    w.Step();
    const float heights[] = {30, 40, 400 - 20 - 30 - 40 - 10};
    float top = 200 - 20;  // the column's top in its own space (pivot in the centre)
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const UIRect* r = items[static_cast<std::size_t>(i)]->GetComponent<UIRect>();
        EXPECT_NEAR(r->width(), 80, 0.01f);  // controlled but not flexible: its preferred width
        EXPECT_NEAR(r->height(), heights[i], 0.01f);
        const auto c = r->WorldCorners();
        EXPECT_NEAR(column->transform()->InverseTransformPoint(c[1]).y, top, 0.01f);
        EXPECT_NEAR(column->transform()->InverseTransformPoint(c[1]).x, -100 + 10, 0.01f);
        // The next item starts below this one and the gap of 5: the tops are at 180, 145 and 100.
        top -= heights[i] + 5;
    }
}

TEST(LayoutTest, ContentSizeFitterFitsAHorizontalGroup) {
    UiWorld w;
    auto* row = w.Child("row", {10, 10});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->setSpacing(4);
    group->setPadding({3, 3, 2, 2});
    // With control off, the cells keep the sizes they were made with and the group only places
    // them.
    group->childControlWidth = false;
    group->childControlHeight = false;
    auto* fitter = row->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) w.Child("cell", {20, 10.0f + static_cast<float>(i)}, {0, 0}, row);
    w.Step();
    // Widths add up along the row, 3 + 80 + 12 + 3 = 98, while the height follows the tallest
    // cell, 10 + 3 = 13, plus padding: 17.
    ExpectNear(row->GetComponent<UIRect>()->size(), {3 + 4 * 20 + 3 * 4 + 3, 2 + 13 + 2});
    // A new child is seen by the next layout pass.
    w.Child("cell", {20, 30}, {0, 0}, row);
    w.Step();
    ExpectNear(row->GetComponent<UIRect>()->size(), {3 + 5 * 20 + 4 * 4 + 3, 2 + 30 + 2});
}

// Three cells take 3 * 50 + 2 * 10 = 170 of the 220 units; a fourth would need 230. The block of
// columns still sits at the left edge, and the start corner only turns the order within it: cell 0
// is in the third column, at -110 + 2 * 60 = 10, and cell 2 in the first. Cell 3 starts the second
// row, 40 + 5 lower.
TEST(LayoutTest, GridPlacesCellsInRowsFromTheChosenCorner) {
    UiWorld w;
    auto* grid = w.Child("grid", {220, 300});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->startCorner = GridCorner::UpperRight;
    // The settings above are written straight into fields, so the group is told that it has to lay
    // out again.
    g->SetDirty();
    std::vector<UIRect*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(EnsureRect(w.Child("cell", {1, 1}, {0, 0}, grid)));
    w.Step();
    // 220 wide fits three 50-unit cells with 10 between; the upper-right corner fills rows right to left.
    auto topLeft = [&](int i) {
        return glm::vec2(grid->transform()->InverseTransformPoint(cells[static_cast<std::size_t>(i)]->WorldCorners()[1]));
    };
    ExpectNear(cells[0]->size(), {50, 40});
    ExpectNear(topLeft(0), {-110 + 120, 150});
    ExpectNear(topLeft(2), {-110, 150});
    ExpectNear(topLeft(3), {-110 + 120, 150 - 45});
}
