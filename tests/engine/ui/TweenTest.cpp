/*
 * Plays tweens and springs against a headless world and compares what they leave behind with
 * values worked out from elapsed time. UiWorld supplies the clock: a frame lasts 1/60 s, so a call
 * to Step decides how far a run has come. The alpha tests share a fixture whose one-second tween
 * writes to a sprite; the later tests build their own objects through the Begin functions. The
 * spring formulas are also checked on their own, without a world.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/Spring.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UISprite.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

struct TweenFixture : ::testing::Test {
    UiWorld w;
    UISprite* sprite = nullptr;
    TweenAlpha* tween = nullptr;
    void SetUp() override {
        auto* go = w.Child("s", {10, 10});
        sprite = go->AddComponent<UISprite>();
        tween = go->AddComponent<TweenAlpha>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->setDuration(1.0f);
        // Switched off so that no run starts by itself; a test begins one with a Play call or
        // writes the factor directly.
        tween->setEnabled(false);
    }
};

}  // namespace

TEST_F(TweenFixture, PlaysForwardOnceThenDisablesAndCallsBackOnce) {
    int every = 0, once = 0;
    tween->AddOnFinished([&] { ++every; });
    tween->AddOnFinishedOneShot([&] { ++once; });
    tween->PlayFromStart();
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
    w.Step(30);
    // 30 frames are 0.5 s of a 1 s run. The tolerance of 0.02 is a little more than one frame's
    // progress, 1/60 or about 0.017.
    EXPECT_NEAR(tween->tweenFactor(), 0.5f, 0.02f);
    EXPECT_NEAR(sprite->alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(tween->enabled());
    // 62 frames in all, two beyond the 60 the run needs, so rounding in the summed frame times
    // cannot leave it unfinished.
    w.Step(32);
    EXPECT_FALSE(tween->enabled());
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    EXPECT_EQ(every, 1);
    EXPECT_EQ(once, 1);
    // Played again from its end it finishes on the next frame; the one-shot is gone.
    tween->PlayForward();
    w.Step();
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(every, 2);
    EXPECT_EQ(once, 1);
    // Set makes one callback the only one; Clear leaves none.
    int only = 0;
    tween->SetOnFinished([&] { ++only; });
    tween->PlayReverse();
    w.Step(70);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
    EXPECT_EQ(only, 1);
    EXPECT_EQ(every, 2);
    tween->ClearOnFinished();
    EXPECT_TRUE(tween->onFinished.empty());
}

TEST_F(TweenFixture, ResetsDelaysCurvesAndStyles) {
    tween->setTweenFactor(0.7f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.7f);
    tween->ResetToStart();
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
    tween->ResetToEnd();
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    tween->PlayReverse();
    tween->ResetToBeginning();  // the beginning of a backward run is its end
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 1.0f);

    tween->setDelay(0.5f);
    tween->PlayFromStart();
    // The 0.5 s delay is 30 frames, so 29 stop just short of it. The next 31 bring the total to 60
    // frames: 1 s less the delay leaves a factor of 0.5.
    w.Step(29);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.0f);  // still waiting
    w.Step(31);
    EXPECT_NEAR(tween->tweenFactor(), 0.5f, 0.04f);
    tween->setDelay(0.0f);

    // The factor is 0.5 in these three checks; the method or curve alone moves the alpha away from
    // it.
    tween->setMethod(TweenMethod::EaseIn);
    tween->setTweenFactor(0.5f);
    EXPECT_LT(sprite->alpha(), 0.5f);
    tween->setMethod(TweenMethod::EaseOut);
    tween->setTweenFactor(0.5f);
    EXPECT_GT(sprite->alpha(), 0.5f);
    // The middle key has the value 1 and both ends 0, so the factor 0.5 must give the full alpha,
    // which a straight line would not.
    tween->setCurve(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    tween->setTweenFactor(0.5f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    tween->setMethod(TweenMethod::Linear);

    tween->setStyle(TweenStyle::PingPong);
    tween->PlayFromStart();
    w.Step(90);  // 1.5 s: up to 1, back to 0.5
    EXPECT_NEAR(tween->tweenFactor(), 0.5f, 0.03f);
    EXPECT_EQ(tween->direction(), -1);
    EXPECT_TRUE(tween->enabled());
    tween->setStyle(TweenStyle::Loop);
    tween->PlayFromStart();
    // The loop wraps after 1 s, which leaves 0.25 s of the second round.
    w.Step(75);  // 1.25 s
    EXPECT_NEAR(tween->tweenFactor(), 0.25f, 0.03f);
}

TEST(TweenKindsTest, RotationReadsBackInZeroTo360AndPositionScaleSize) {
    UiWorld w;
    auto* go = w.Child("r", {50, 20});
    // A zero duration applies the target at once and leaves the tween disabled. 450 degrees reads
    // back as 450 - 360 = 90, and -30 below as 330.
    auto* rot = TweenRotation::Begin(go, 0.0f, {0, 0, 450});
    EXPECT_FALSE(rot->enabled());
    EXPECT_NEAR(rot->value().z, 90.0f, 1e-3f);
    rot->setValue({0, 0, -30});
    EXPECT_NEAR(rot->value().z, 330.0f, 1e-3f);

    auto* move = TweenPosition::Begin(go, 1.0f, {100, 0, 0});
    auto* scale = TweenScale::Begin(go, 1.0f, {2, 2, 2});
    TweenWidth::Begin(go, 1.0f, 150);
    w.Step(61);
    EXPECT_NEAR(move->value().x, 100.0f, 1e-3f);
    EXPECT_NEAR(scale->value().x, 2.0f, 1e-3f);
    EXPECT_NEAR(go->GetComponent<UIRect>()->width(), 150.0f, 1e-3f);
    // The rectangle followed the moved transform.
    EXPECT_NEAR(go->GetComponent<UIRect>()->localPosition().x, 100.0f, 1e-3f);
}

TEST(SpringTest, FrameRateIndependent) {
    // The same second of motion in 10 or in 1000 steps ends in the same place.
    auto run = [](int steps) {
        glm::vec2 v{1000.0f, 0.0f}, x{0.0f};
        for (int i = 0; i < steps; ++i) x += MomentumStep(v, 6.0f, 1.0f / static_cast<float>(steps));
        return std::pair{x.x, v.x};
    };
    const auto [x10, v10] = run(10);
    const auto [x1000, v1000] = run(1000);
    EXPECT_NEAR(x10, x1000, 0.01f);
    EXPECT_NEAR(v10, v1000, 0.01f);
    float p10 = 0, p1000 = 0;
    // Each step covers a fraction of the remaining way, so the fractions must compound equally. A
    // plain rate times time would fail: ten steps of 0.8 leave almost nothing of the 100, a
    // thousand of 0.008 leave about 0.03, more than the tolerance.
    for (int i = 0; i < 10; ++i) p10 += (100 - p10) * SpringLerp(8, 0.1f);
    for (int i = 0; i < 1000; ++i) p1000 += (100 - p1000) * SpringLerp(8, 0.001f);
    EXPECT_NEAR(p10, p1000, 0.01f);

    UiWorld w;
    auto* go = w.Child("s", {10, 10});
    int arrived = 0;
    auto* spring = SpringPosition::Begin(go, {200, 0, 0}, 10.0f);
    spring->onFinished = [&] { ++arrived; };
    w.StepSeconds(3.0);
    // Compared exactly: the spring has to land on its target before it stops, not just come near
    // it.
    EXPECT_EQ(go->transform()->localPosition().x, 200.0f);
    EXPECT_FALSE(spring->enabled());
    EXPECT_EQ(arrived, 1);
}
