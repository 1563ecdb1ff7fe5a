// Toasts: placing and stacking per anchor, dismissing with the gap closing while the toast fades,
// the controller's life, the slide, and the tester's toasts from any thread.

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/foundation/Foundation/VelmTester.h"
#include "services/interface/UserInterface/ElementTools.h"
#include "services/interface/UserInterface/InterfaceSkin.h"
#include "services/interface/UserInterface/Toasts/Toaster.h"
#include "services/interface/UserInterface/Toasts/ToasterController.h"
#include "tests/services/interface/KitWorld.h"

using namespace VelmoraNet::UserInterface;
using Anchor = ToasterController::Anchor;
using kit_test::DisplayMode;
using kit_test::KitWorld;

namespace {

/// A toast of the default skin, at the display mode's default size (320 x 96 in Regular).
Toaster* Toast(Anchor anchor, const std::string& title = "Title") {
    // The two flags ask for no close button and no fitting to the message, so the toast keeps the
    // default size on which the expected places are based.
    return ToasterController::InstantiateToaster(title, "A message", false, false, anchor);
}

// Where the toast is now, part of the way along its slide; Target gives the place it is heading
// for.
glm::vec2 Position(Toaster* t) { return AnchoredPosition(*t->GetComponent<engine::ui::UIRect>()); }
// Needs a live controller: Existing() is null before the first toast and again after the last has
// faded, so call this while a toast is placed.
glm::vec2 Target(Toaster* t) { return ToasterController::Existing()->TargetPosition(*t); }

void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

class ToastTest : public ::testing::Test {
protected:
    // The expected places are multiples of 320 and 96, the toast size of the Regular mode.
    // GoogleTest builds a new fixture for each test, so no toast or controller is carried over.
    void SetUp() override { w.SetDisplayMode(DisplayMode::Regular); }
    KitWorld w;
};

TEST_F(ToastTest, TheRootFallsBackToTheDefaultSkin) {
    // The fixture's world is given no skin, so the warning was logged while it started, before
    // this test began.
    EXPECT_TRUE(kit_test::Logged(w.log(), engine::LogType::Warning,
                                 "[Warning][CoreApplication] Interface Skin not provided -> Fall back to default"));
    InterfaceSkin* skin = InterfaceSkin::Current();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->toasterPrefab.path(), "VelmoraNet/Toaster");
    EXPECT_EQ(skin->alertControllerPrefab.path(), "VelmoraNet/AlertController");
}

// Creates three toasts per anchor, oldest first, and follows them from their starting place to
// rest.
TEST_F(ToastTest, NewestToastsSitAtTheAnchorAndPushTheOlderOnesAway) {
    struct Case {
        Anchor anchor;
        // One toast size beyond the edge: 96 up for the top, 96 down for the bottom, 320 sideways
        // for the middle anchors. The y axis points up.
        glm::vec2 start;  ///< where a new toast starts, just outside the edge
        // Top and bottom stacks grow vertically, middle ones horizontally and away from their
        // edge. With three toasts the oldest ends two steps from the anchor.
        glm::vec2 step;   ///< from one toast's place to the next older one's
    };
    const Case cases[] = {
        {Anchor::TopLeft, {0, 96}, {0, -96}},
        {Anchor::BottomCenter, {0, -96}, {0, 96}},
        {Anchor::MiddleLeft, {-320, 0}, {320, 0}},
        {Anchor::MiddleRight, {320, 0}, {-320, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Toaster* first = Toast(c.anchor);
        Toaster* second = Toast(c.anchor);
        Toaster* third = Toast(c.anchor);
        ASSERT_NE(third, nullptr);
        // Checked before any step, so the newest toast has not begun to move. Targets are read
        // after a step, once the anchor has been laid out.
        ExpectNear(Position(third), c.start);
        w.Step();
        ExpectNear(Target(third), {0, 0});
        ExpectNear(Target(second), c.step);
        ExpectNear(Target(first), 2.0f * c.step);
        EXPECT_EQ(third->GetComponent<engine::ui::UIRect>()->size(), glm::vec2(320, 96));
        // Two seconds let the slides settle. Each frame covers a share of the way that is left, so
        // the toast closes in on its place gradually and the tolerance is wider.
        w.Step(120);
        ExpectNear(Position(third), {0, 0}, 0.1f);
        ExpectNear(Position(first), 2.0f * c.step, 0.1f);
        ToasterController::DismissAllToasters();
        // The anchors share one world, so the dismissed toasts get time to fade before the next
        // anchor is filled.
        w.Step(30);
    }
}

TEST_F(ToastTest, DismissingTheMiddleToastClosesTheGapWhileItFades) {
    Toaster* first = Toast(Anchor::TopLeft, "first");
    Toaster* middle = Toast(Anchor::TopLeft, "middle");
    Toaster* last = Toast(Anchor::TopLeft, "last");
    w.Step(120);
    // The reference turns false when the toast is destroyed, so it can be tested afterwards; the
    // plain pointer could not.
    engine::Ref<Toaster> fading = middle;
    ToasterController::DismissToaster(middle);
    // A dismissed toast leaves the list at once, though it is still visible. That is why the gap
    // can close during the fade.
    EXPECT_EQ(ToasterController::Existing()->AllToasters(), (std::vector<Toaster*>{first, last}));
    w.Step(3);
    // With the middle toast out of the count, the oldest moves from two steps to one: from -192 to
    // -96.
    ExpectNear(Target(first), {0, -96});
    EXPECT_GT(Position(first).y, -192.0f) << "it moves up";
    ASSERT_TRUE(fading) << "still fading";
    const float alpha = fading->GetComponent<engine::ui::UIPanel>()->alpha();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    // Fifteen frames in all since the dismissal, enough for the fade to end and the toast to be
    // destroyed.
    w.Step(12);
    EXPECT_FALSE(fading) << "destroyed once faded";
    ExpectNear(Position(last), {0, 0}, 0.1f);
}

TEST_F(ToastTest, TheControllerGoesAfterTheLastFadeAndTheNextToastMakesANewOne) {
    Toaster* only = Toast(Anchor::TopRight);
    engine::Ref<ToasterController> controller = ToasterController::Existing();
    ASSERT_TRUE(controller);
    ToasterController::DismissToaster(only);
    // The toast is still fading, so the pointer is valid. The second call finds it no longer among
    // the placed toasts and does not start another fade.
    ToasterController::DismissToaster(only);  // no longer placed: nothing
    // The list is already empty here, but the controller has to outlive the fade that it is still
    // running.
    w.Step();
    EXPECT_TRUE(controller) << "not before the fade ends";
    w.Step(15);
    EXPECT_FALSE(controller);
    EXPECT_EQ(ToasterController::Existing(), nullptr);
    Toaster* next = Toast(Anchor::TopRight);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(ToasterController::Existing(), nullptr);
    // The list holds just the new toast; nothing of the earlier controller is carried into this
    // one.
    EXPECT_EQ(ToasterController::Existing()->AllToasters(), std::vector<Toaster*>{next});
}

TEST_F(ToastTest, AToastDestroyedBehindTheControllersBackIsForgotten) {
    Toaster* older = Toast(Anchor::TopLeft);
    Toaster* newer = Toast(Anchor::TopLeft);
    w.Step();
    // Destroyed directly, without DismissToaster, so the controller has to find out for itself and
    // drop the entry.
    engine::Destroy(newer->gameObject());
    w.Step(2);
    EXPECT_EQ(ToasterController::Existing()->AllToasters(), std::vector<Toaster*>{older});
    // The older toast moves up to the anchor, as it would after a normal dismissal.
    ExpectNear(Target(older), {0, 0});

    // The last one, destroyed while it fades, still takes the controller with it.
    engine::Ref<ToasterController> controller = ToasterController::Existing();
    // Dismissed first, so the toast is fading when it is destroyed and that fade can no longer
    // finish.
    ToasterController::DismissToaster(older);
    engine::Destroy(older->gameObject());
    // Two frames are fewer than a fade takes, so the controller must go because the toast is gone
    // and not because the fade's time has run out.
    w.Step(2);
    EXPECT_FALSE(controller);
}

TEST_F(ToastTest, ATapOnTheContentRaisesClickedAndTheCloseButtonDismisses) {
    Toaster* t = ToasterController::InstantiateToaster("Title", "Tap me", true, false, Anchor::BottomCenter);
    // The toast must have stopped moving, or the points worked out below would miss it.
    w.Step(120);
    std::vector<Toaster*> clicked;
    t->OnToasterClicked.Add([&](Toaster* which) { clicked.push_back(which); });
    // Turns a point given as fractions of a component's rectangle into the screen position that
    // Click takes.
    const auto at = [](const engine::Component* c, glm::vec2 point) {
        return engine::ui::UIRoot::WorldToScreen(c->GetComponent<engine::ui::UIRect>()->WorldPoint(point));
    };
    // A point in the lower left of the toast, clear of the close button.
    w.Click(at(t, {0.3f, 0.3f}));
    EXPECT_EQ(clicked, std::vector<Toaster*>{t});
    w.Click(at(t->_closeButton.get(), {0.5f, 0.5f}));
    EXPECT_TRUE(ToasterController::Existing()->AllToasters().empty()) << "dismissed";
    // Still one entry: the click on the close button must not count as a tap on the toast as well.
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(ToastTest, ASlideCoversItsShareOfTheWayAndJumpsWhenTheShareExceedsOne) {
    Toaster* t = Toast(Anchor::TopLeft);
    ToasterController* controller = ToasterController::Existing();
    // At speed 1 a frame of 1/60 s covers 1/60 of the way: from 96 the toast comes to 96 x 59 / 60
    // = 94.4.
    controller->animationSpeed = 1.0f;
    w.Step();
    EXPECT_NEAR(Position(t).y, 96.0f * (1.0f - 1.0f / 60.0f), 0.01f);
    // The share would be 90 / 60 = 1.5. It is held at 1, so the toast lands exactly on its place
    // and does not overshoot; the negative sign makes no difference.
    controller->animationSpeed = -90.0f;  // |speed| x 1/60 s > 1
    w.Step();
    ExpectNear(Position(t), {0, 0});
}

TEST_F(ToastTest, AnAdaptedToastIsAsTallAsItsWrappedMessage) {
    Toaster* t = ToasterController::InstantiateToaster("", "word " + std::string(60, 'w') + " and more words to wrap "
                                                       "over several lines of the toast", true, true, Anchor::TopLeft);
    ASSERT_NE(t, nullptr);
    // An empty title hides its label, so the message alone determines the height.
    EXPECT_FALSE(t->_titleLabel->gameObject()->activeSelf());
    EXPECT_TRUE(t->_messageLabel->gameObject()->activeSelf());
    EXPECT_TRUE(t->_closeButton->gameObject()->activeSelf());
    engine::ui::UILabel* label = t->_messageLabel.get();
    const Margins m = MarginsInParent(*label->rectTransform());
    // The message wraps within the toast's width of 320 less the label's margins at both sides,
    // and its height has to be measured at that same width.
    const float textHeight = label->CalculatePreferredHeight(320.0f - m.horizontal());
    // Makes sure the text really wraps; with a single line the height check below would say
    // little.
    EXPECT_GT(textHeight, 2.0f * static_cast<float>(label->fontSize())) << "wrapped over lines";
    const glm::vec2 size = t->ComputePreferredSize();
    // Adapting changes the height only. The width stays at the 320 of the mode, and the label's
    // vertical margins are added to the text.
    EXPECT_FLOAT_EQ(size.x, 320.0f);
    EXPECT_FLOAT_EQ(size.y, textHeight + m.vertical());
}

TEST_F(ToastTest, CustomContentThatGrowsLaysItsAnchorOutAgain) {
    engine::GameObject* content = engine::GameObject::Create("Content");
    engine::ui::UIRect* rect = engine::ui::EnsureRect(content);
    rect->SetPointAnchored({0.5f, 0.5f}, {200, 50});
    Toaster* custom = ToasterController::InstantiateToaster(rect, false, Anchor::BottomLeft);
    ASSERT_NE(ToasterController::InstantiateToaster("", "newer", false, false, Anchor::BottomLeft), nullptr);
    w.Step();
    // The newer toast has the default height of 96 and takes the anchor, so the custom one sits 96
    // above it, whatever its own height.
    ExpectNear(Target(custom), {0, 96});  // above the newer one
    // 200 x 50 of content becomes 216 x 66, so the margins add 16 in each direction.
    EXPECT_EQ(custom->GetComponent<engine::ui::UIRect>()->size(), glm::vec2(216, 66)) << "content and margins";
    // A single unit must be enough to trigger a new layout: 51 + 16 = 67.
    rect->SetSize({200, 51});
    w.Step(2);
    EXPECT_EQ(custom->GetComponent<engine::ui::UIRect>()->size(), glm::vec2(216, 67));
}

// The tester may fail on any thread; its toast is made by the main thread (the services dispatcher).
TEST_F(ToastTest, ATesterErrorOnAWorkerShowsItsToastOnTheMainThread) {
    VelmoraNet::Foundation::VelmLogger::SetIsDebugBuild(true);
    std::thread worker([] { VelmoraNet::Foundation::VelmTester::ReportError("Worker", "failed off the main thread"); });
    // After the join the report has certainly been made, so the missing controller below shows
    // that the toast was postponed and not merely late.
    worker.join();
    EXPECT_EQ(ToasterController::Existing(), nullptr) << "no widget touched off the main thread";
    // The step runs what was queued for the main thread, which creates the controller and its
    // toast.
    w.Step();
    ASSERT_NE(ToasterController::Existing(), nullptr);
    const auto toasts = ToasterController::Existing()->AllToasters();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->_titleLabel->text(), "Worker");
    EXPECT_EQ(toasts[0]->_messageLabel->text(), "failed off the main thread");

    // On the main thread the toast is there at once; a Warning shows none.
    VelmoraNet::Foundation::VelmTester::ReportWarning("Main", "only logged");
    VelmoraNet::Foundation::VelmTester::ReportError("Main", "shown now");
    // The worker's toast plus the one just reported make two. No step is needed for the second,
    // and the warning adds none.
    EXPECT_EQ(ToasterController::Existing()->AllToasters().size(), 2u);
}

}  // namespace
