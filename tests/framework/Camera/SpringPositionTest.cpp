// The position spring beyond the camera: it keeps the scroll bars of a scroll view above it up to
// date while it pulls, and tells a scene object by message when it is done.

#include <gtest/gtest.h>

#include "engine/assets/Registry.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/Camera/SpringPositionNew.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using Qor::Common::SpringPositionNew;

class Listener : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Listener>& t) { t.Method("OnSpringDone", &Listener::OnSpringDone); }
    void OnSpringDone() { ++calls; }
    int calls = 0;
};

TEST(SpringPositionNew, KeepsTheScrollBarsUpToDateAndSendsItsMessageWhenDone) {
    vor_ui_test::UiWorld w;
    engine::assets::Register<Listener>("SpringTestListener");
    auto* view = w.Child("view", {200, 200});
    view->AddComponent<engine::ui::UIPanel>()->setClipping(engine::ui::UIClipping::SoftClip);
    auto* content = w.Child("content", {200, 1000}, {0, -400}, view);  // its top at the view's top
    content->AddComponent<engine::ui::UISprite>();
    auto* sv = view->AddComponent<engine::ui::UIScrollView>();
    auto* bar = w.Child("bar", {20, 200}, {110, 0})->AddComponent<engine::ui::UIScrollBar>();
    sv->verticalScrollBar = bar;
    auto* receiver = w.Child("receiver", {10, 10})->AddComponent<Listener>();
    w.Step();
    sv->UpdateScrollbars(true);
    const float before = bar->value01();

    SpringPositionNew* spring = SpringPositionNew::Begin(content, {0, 0, 0}, 10.0f);  // up by 400
    spring->updateScrollView = true;
    spring->eventReceiver = receiver->gameObject();
    spring->callWhenFinished = "OnSpringDone";
    w.Step(5);
    EXPECT_GT(bar->value01(), before + 0.1f) << "the bar follows the content as the spring pulls it";
    EXPECT_EQ(receiver->calls, 0);
    w.StepSeconds(3.0);
    EXPECT_FALSE(spring->enabled());
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_NEAR(bar->value01(), 0.5f, 0.05f);
}

}  // namespace
