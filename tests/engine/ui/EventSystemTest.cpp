/*
 * Drives the interface with simulated mouse and keyboard input and checks which object reacts.
 * Each test builds widgets in a UiWorld, steps once so that they are ready for input, then sends
 * presses, moves and keys, mostly with a step after each so that the event system sees them as
 * separate frames. Positions are given relative to the centre of the window and turned into screen
 * points by At. Results are read from click counters, recorded events, the selection, or the
 * position of scrolled content.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

/// Window 1280 × 720 at scale 1: a root-local point is the screen point less (640, 360).
glm::vec2 At(glm::vec2 local) { return local + glm::vec2(640, 360); }

// The depth goes on the sprite and decides which of two overlapping buttons gets the pointer. The
// counter is captured by reference, so it must stay alive for as long as the button can be
// clicked. Several buttons may share one counter.
UIButton* MakeButton(UiWorld& w, const char* name, glm::vec2 size, glm::vec2 at, int depth, int& clicks,
                     GameObject* parent = nullptr) {
    auto* go = w.Child(name, size, at, parent);
    go->AddComponent<UISprite>()->setDepth(depth);
    auto* b = go->AddComponent<UIButton>();
    b->onClick.Add([&clicks] { ++clicks; });
    return b;
}

/// Records what reaches an object.
class Recorder final : public Behaviour, public UIEventHandler {
public:
    std::vector<std::string> seen;
    // Lists the events this object wants; each one listed has an override below that records it.
    bool Handles(UIEventType t) const override {
        return t == UIEventType::DragOver || t == UIEventType::DragOut || t == UIEventType::Drop ||
               t == UIEventType::DoubleClick || t == UIEventType::Click;
    }

protected:
    EventFilter OnDragOver(const DragOverEvent&) override { return Note("over"); }
    EventFilter OnDragOut(const DragOutEvent&) override { return Note("out"); }
    EventFilter OnDrop(const DropEvent& e) override { return Note("drop:" + e.dragged->name()); }
    EventFilter OnClick(const ClickEvent&) override { return Note("click"); }
    EventFilter OnDoubleClick(const DoubleClickEvent&) override { return Note("double"); }

private:
    // Returns Stop for each event, so what is recorded here is not passed on.
    EventFilter Note(std::string s) {
        seen.push_back(std::move(s));
        return EventFilter::Stop;
    }
};

}  // namespace

TEST(EventSystemTest, ClickLandsOnTheTopWidgetOnly) {
    UiWorld w;
    int under = 0, over = 0;
    // Centred on 0 and 200 wide, this covers x from -100 to 100. The other covers 0 to 100, so x
    // 60 hits both and x -60 only this one.
    MakeButton(w, "under", {200, 100}, {0, 0}, 0, under);
    MakeButton(w, "over", {100, 100}, {50, 0}, 5, over);
    w.Step();
    w.Click(At({60, 0}));  // both cover it; the deeper widget is on top
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    w.Click(At({-60, 0}));  // only the lower one is there
    EXPECT_EQ(under, 1);
    // A press that leaves the button before release does not click.
    w.MouseMove(At({60, 0}));
    w.MouseDown(At({60, 0}));
    w.Step();
    // This point lies outside both buttons, so the press on the upper one has no matching release.
    w.MouseUp(At({400, 300}));
    w.Step();
    EXPECT_EQ(over, 1);
}

TEST(EventSystemTest, DragPastTheThresholdNeverClicks) {
    UiWorld w;
    int clicks = 0;
    UIButton* b = MakeButton(w, "b", {300, 100}, {0, 0}, 0, clicks);
    w.Step();
    ASSERT_FLOAT_EQ(UIEventSystem::current()->dragThreshold, 10.0f);
    // Presses at the centre, moves by dx and releases. The button is 300 wide, so both distances
    // end on it, and only the drag threshold of 10 can tell a click from a drag.
    auto gesture = [&](float dx) {
        w.MouseMove(At({0, 0}));
        w.MouseDown(At({0, 0}));
        w.Step();
        w.MouseMove(At({dx, 0}));
        w.Step();
        // The button still looks pressed after the threshold is passed; a drag takes away the
        // click, not the pressed state.
        EXPECT_EQ(b->state(), ButtonState::Pressed);
        w.MouseUp(At({dx, 0}));
        w.Step();
    };
    gesture(8);  // within the threshold: a click
    EXPECT_EQ(clicks, 1);
    gesture(30);  // past it: a drag, released over the same button
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystemTest, DoubleClickAndDropOntoWhatIsBeneathTheDraggedItem) {
    UiWorld w;
    auto* target = w.Child("target", {300, 300});
    target->AddComponent<UISprite>();
    // A sprite alone takes no input, so the target needs a collider before it can receive a drop
    // or a click.
    EnsureCollider(target);
    auto* rec = target->AddComponent<Recorder>();
    auto* item = w.Child("item", {50, 50}, {0, 0});
    item->AddComponent<UISprite>()->setDepth(3);
    auto* trigger = item->AddComponent<UIEventTrigger>();
    // The dragged item switches its collider off so the pointer finds what lies beneath.
    trigger->onDragStart.Add([item] { item->GetComponent<UICollider>()->setEnabled(false); });
    trigger->onDragEnd.Add([item] { item->GetComponent<UICollider>()->setEnabled(true); });
    w.Step();

    w.MouseMove(At({0, 0}));
    w.MouseDown(At({0, 0}));
    w.Step();
    // 40 units is past the threshold of 10, so the drag starts here and the collider goes off.
    w.MouseMove(At({40, 0}));
    w.Step();
    w.MouseMove(At({60, 0}));
    w.Step();
    w.MouseUp(At({60, 0}));
    w.Step();
    // Out comes before drop. The release point x 60 is still inside the target, which reaches to
    // 150, so it is the release that ends the hover and not the pointer leaving.
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"over", "out", "drop:item"}));
    EXPECT_TRUE(item->GetComponent<UICollider>()->enabled());

    rec->seen.clear();
    // Clear of the item, which reaches only to 25. The second click is reported as a click first
    // and then as a double click.
    w.Click(At({100, 100}));
    w.Click(At({100, 100}));
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"click", "click", "double"}));
}

TEST(EventSystemTest, BoardTapsFallThroughOnlyOutsideTheInterface) {
    UiWorld w;
    int clicks = 0;
    UIButton* b = MakeButton(w, "b", {100, 100}, {0, 0}, 0, clicks);
    auto* plain = w.Child("label-only", {100, 100}, {300, 0});  // drawn, but takes no input
    plain->AddComponent<UISprite>();
    w.Step();
    UIEventSystem* es = UIEventSystem::current();
    EXPECT_TRUE(es->IsScreenPointOverUI(At({0, 0})));
    EXPECT_FALSE(es->IsScreenPointOverUI(At({300, 0})));
    EXPECT_FALSE(es->IsScreenPointOverUI(At({-400, 0})));
    ASSERT_TRUE(es->Raycast(At({10, 20})));
    EXPECT_EQ(es->Raycast(At({10, 20}))->object, b->gameObject());
    // The hit point is given in the button's own space. The button sits at the origin, so y is
    // still 20.
    EXPECT_NEAR(es->Raycast(At({10, 20}))->localPoint.y, 20.0f, 1e-3f);
    // A disabled button no longer counts as interface under the pointer, so a tap there can reach
    // the board.
    b->setIsEnabled(false);
    w.Step();
    EXPECT_FALSE(es->IsScreenPointOverUI(At({0, 0})));
    EXPECT_EQ(b->state(), ButtonState::Disabled);
    // A clipping panel hides (and makes untouchable) what lies outside it.
    b->setIsEnabled(true);
    // The panel covers y from 150 to 250 and the button inside it 50 to 350. The point at 220 is
    // in both; the one at 120 is on the button but outside the panel, and the first button, which
    // ends at 50, doesn't reach it either.
    auto* clip = w.Child("clip", {100, 100}, {0, 200});
    clip->AddComponent<UIPanel>()->setClipping(UIClipping::SoftClip);
    int inner = 0;
    MakeButton(w, "inner", {100, 300}, {0, 0}, 0, inner, clip);
    w.Step();
    EXPECT_TRUE(es->IsScreenPointOverUI(At({0, 220})));
    EXPECT_FALSE(es->IsScreenPointOverUI(At({0, 120})));  // the inner button is clipped away there
}

TEST(EventSystemTest, ScrollMomentumSettlesWithinBounds) {
    UiWorld w;
    auto* view = w.Child("view", {200, 200});
    view->AddComponent<UIPanel>()->setClipping(UIClipping::SoftClip);
    // The view spans y from -100 to 100 and the content -900 to 100. The content can therefore
    // travel 1000 - 200 = 800 units up.
    auto* content = w.Child("content", {200, 1000}, {0, -400}, view);  // its top at the view's top
    content->AddComponent<UISprite>();
    auto* sv = view->AddComponent<UIScrollView>();
    int stopped = 0;
    sv->onStoppedMoving.Add([&] { ++stopped; });
    int clicks = 0;
    // Centred at -400 + 480 = 80, so the press at y 80 lands on this button and the scroll view
    // has to take the gesture over from it.
    MakeButton(w, "row", {180, 40}, {0, 480}, 1, clicks, content);  // drags over a button still scroll
    w.Step();
    const float top = content->transform()->localPosition().y;
    // A quick flick upwards over the button.
    w.MouseMove(At({0, 80}));
    w.MouseDown(At({0, 80}));
    w.Step();
    // Four moves of 30, each in its own frame, give the view a speed to carry on with after the
    // release. A single jump of 120 would not show movement over time.
    for (int i = 1; i <= 4; ++i) {
        w.MouseMove(At({0, 80.0f + 30.0f * i}));
        w.Step();
    }
    w.MouseUp(At({0, 200}));
    w.Step();
    EXPECT_EQ(clicks, 0);
    const float released = content->transform()->localPosition().y;
    EXPECT_GT(released, top + 100);
    EXPECT_GT(sv->velocity().y, 100.0f);
    w.Step(10);
    EXPECT_GT(content->transform()->localPosition().y, released);  // momentum carries it on
    w.StepSeconds(4.0);
    // Compared with exactly zero: the movement has to end, not just become very slow. The 30
    // further steps confirm that nothing creeps on.
    EXPECT_EQ(sv->velocity(), glm::vec2(0.0f));
    const float rest = content->transform()->localPosition().y;
    w.Step(30);
    EXPECT_EQ(content->transform()->localPosition().y, rest);
    EXPECT_LE(rest, top + 800.01f);  // within its bounds
    // Counted after those idle frames, so the event must fire once when the movement ends and not
    // again while the content rests.
    EXPECT_EQ(stopped, 1);
    // Pulled past the end it springs back; ResetPosition goes back to the top.
    sv->SetDragAmount(0, 1);
    EXPECT_NEAR(content->transform()->localPosition().y, top + 800, 0.01f);
    // Pushes the content to 1100 above the start, 300 past the end. The spring has two seconds to
    // bring it back to 800.
    sv->MoveRelative({0, 300});
    sv->InvalidateBounds();
    w.StepSeconds(2.0);
    EXPECT_NEAR(content->transform()->localPosition().y, top + 800, 0.1f);
    sv->ResetPosition();
    EXPECT_NEAR(content->transform()->localPosition().y, top, 0.01f);
}

TEST(EventSystemTest, KeyboardNavigationMovesTheSelectionAndSubmitClicks) {
    UiWorld w;
    int top = 0, bottom = 0;
    UIButton* a = MakeButton(w, "top", {100, 40}, {0, 50}, 0, top);
    UIButton* b = MakeButton(w, "bottom", {100, 40}, {0, -50}, 0, bottom);
    // No neighbours are linked by hand, so the arrow keys have to find the other button from its
    // position.
    a->gameObject()->AddComponent<UIKeyNavigation>()->startsSelected = true;
    b->gameObject()->AddComponent<UIKeyNavigation>();
    w.Step();
    UIEventSystem* es = UIEventSystem::current();
    EXPECT_EQ(es->selectedObject(), a->gameObject());
    w.Key(KeyCode::DownArrow);
    EXPECT_EQ(es->selectedObject(), b->gameObject());
    w.Key(KeyCode::Return);
    EXPECT_EQ(bottom, 1);
    // The selection is on the last object, so Tab has to wrap round to the first.
    w.Key(KeyCode::Tab);  // Tab goes round the navigable objects in order
    EXPECT_EQ(es->selectedObject(), a->gameObject());
    w.Key(KeyCode::UpArrow);  // nothing above: the selection stays
    EXPECT_EQ(es->selectedObject(), a->gameObject());
    // The upper button was selected twice but never submitted; being selected is not a click.
    EXPECT_EQ(top, 0);
}

TEST(EventSystemTest, CentreOnChildAfterADrag) {
    UiWorld w;
    auto* view = w.Child("view", {200, 100});
    view->AddComponent<UIPanel>()->setClipping(UIClipping::SoftClip);
    auto* pages = w.Child("pages", {600, 100}, {200, 0}, view);
    // The container is centred at x 200, so the pages lie at 0, 200 and 400 as seen from the view.
    // The first is in the centre before any drag.
    for (int i = 0; i < 3; ++i) w.Child("page", {200, 100}, {-200.0f + 200.0f * i, 0}, pages)->AddComponent<UISprite>();
    auto* sv = view->AddComponent<UIScrollView>();
    sv->movement = ScrollMovement::Horizontal;
    auto* centre = pages->AddComponent<UICenterOnChild>();
    GameObject* centred = nullptr;
    centre->onCenter.Add([&](GameObject* go) { centred = go; });
    w.Step(2);
    // The callback also reports the child that is centred at the start, without a drag.
    ASSERT_EQ(centred, pages->transform()->GetChild(0)->gameObject());
    // Dragged left by 130 units: the second page is nearest the centre and springs into it.
    w.MouseMove(At({50, 0}));
    w.MouseDown(At({50, 0}));
    w.Step();
    w.MouseMove(At({-30, 0}));
    w.Step();
    w.MouseMove(At({-80, 0}));
    // The pointer rests for ten frames before the release. A full shift of 130 puts the first page
    // at -130 and the second at 70, so the second is the nearer one.
    w.Step(10);
    w.MouseUp(At({-80, 0}));
    w.Step();
    EXPECT_EQ(centred, pages->transform()->GetChild(1)->gameObject());
    w.StepSeconds(2.0);
    // World positions are compared, because the spring moves the container and the page keeps its
    // place within it.
    EXPECT_NEAR(pages->transform()->GetChild(1)->position().x, view->transform()->position().x, 0.1f);
}

TEST(EventSystemTest, ANormalisedPositionReadsAndMovesTheContentRectAndReportsChanges) {
    UiWorld w;
    auto* view = w.Child("view", {200, 200});
    view->AddComponent<UIPanel>()->setClipping(UIClipping::SoftClip);
    auto* content = w.Child("content", {200, 1000}, {0, -400}, view);  // top at the view's top; no widget
    auto* sv = view->AddComponent<UIScrollView>();
    // The content has no widget to measure, so its size has to come from its own rect.
    sv->measureContentRect = true;
    std::vector<float> seen;
    sv->onValueChanged.Add([&seen](glm::vec2 v) { seen.push_back(v.y); });
    w.Step();
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 1.0f, 1e-5f) << "at the top";
    // The starting position is reported once, so a listener gets a value before anything has
    // moved.
    ASSERT_EQ(seen.size(), 1u);

    // The position counts from 1 at the top to 0 at the bottom, so 0.25 means (1 - 0.25) * 800 =
    // 600 units of travel.
    sv->SetVerticalNormalizedPosition(0.25f);  // 600 of 800 units down
    EXPECT_NEAR(content->transform()->localPosition().y, -400.0f + 600.0f, 0.01f);
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 0.25f, 1e-5f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen.back(), 0.25f, 1e-5f);

    // A taller content moves the position without moving the content: reported once.
    content->GetComponent<UIRect>()->SetHeight(1800.0f);
    // Reports at once instead of waiting for a frame. The step after it must not report the same
    // value again, so the count ends at 3.
    sv->NotifyIfValueChanged();
    w.Step();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen.back(), sv->verticalNormalizedPosition(), 1e-5f);
    EXPECT_NE(seen.back(), seen[1]);
    // Content that fits rests at the content pivot, which is the position then.
    content->GetComponent<UIRect>()->SetHeight(100.0f);
    w.Step(3);
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), sv->contentPivot.y);
}

TEST(EventSystemTest, SwitchesStopAllEventsOrOneRootsNavigation) {
    UiWorld w;
    // Both buttons add to this one counter, so an unchanged count means that neither was clicked.
    int clicks = 0;
    UIButton* first = MakeButton(w, "first", {100, 40}, {0, 100}, 0, clicks);
    UIButton* second = MakeButton(w, "second", {100, 40}, {0, -100}, 0, clicks);
    // The link is set by hand and the second button has no UIKeyNavigation of its own; the link
    // alone is enough to select it.
    first->gameObject()->AddComponent<UIKeyNavigation>()->onDown = second->gameObject();
    UIEventSystem& events = UIEventSystem::Ensure();
    events.Reset();

    events.setEnabled(false);
    w.Click(At({0, 100}));
    EXPECT_EQ(clicks, 0);
    // The click was ignored as a whole: it neither counted nor moved the selection.
    EXPECT_EQ(events.selectedObject(), nullptr);
    events.setEnabled(true);
    w.Click(At({0, 100}));
    EXPECT_EQ(clicks, 1);
    // A mouse click also selects the button, and the key presses below start from that selection.
    ASSERT_EQ(events.selectedObject(), first->gameObject());

    // The switch applies to one root and leaves the selection as it is. Keys stop moving or
    // submitting it until the switch is turned on again.
    events.setSendNavigationEvents(*w.root(), false);
    w.Key(KeyCode::DownArrow);
    EXPECT_EQ(events.selectedObject(), first->gameObject());
    w.Key(KeyCode::Return);
    EXPECT_EQ(clicks, 1) << "submit is a navigation event too";
    events.setSendNavigationEvents(*w.root(), true);
    w.Key(KeyCode::DownArrow);
    EXPECT_EQ(events.selectedObject(), second->gameObject());
    events.Reset();
}
