/*
 * Checks the easing curves as plain functions and the easing coroutines as they play out over
 * frames. The curves are compared with a table of values at the start, middle and end. The
 * coroutines run on a headless world with a fixed frame of 0.1 s, so the expected positions follow
 * from simple division. Starting a coroutine runs its first step at once, which is why several
 * tests check results before stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Utils/Easing.h"

using namespace VelmoraNet::Utils;

namespace {

// Wide enough for float rounding, yet below the smallest end offset in the table, 0.000244, so a
// curve that wrongly hit exactly 0 or 1 would still be caught.
constexpr float kTol = 2e-4f;

// One row per curve with its expected raw output. Ends that are not quite 0 or 1 are intended, as
// in ExpoIn, which starts at 2^-10. The Out rows mirror the In rows: BackOut at half is 1 -
// (-0.0876975) = 1.0876975.
struct CurveCase {
    const char* name;
    EaseType type;
    float at0, atHalf, at1;
};

// Values at 0, 0.5 and 1 worked out from the formulas (2^-10 = 0.000977, 2^-11 = 0.000488).
const CurveCase kCurves[] = {
    {"Linear", EaseType::Linear, 0.0f, 0.5f, 1.0f},
    {"QuadIn", EaseType::QuadIn, 0.0f, 0.25f, 1.0f},
    {"QuadOut", EaseType::QuadOut, 0.0f, 0.75f, 1.0f},
    {"QuadInOut", EaseType::QuadInOut, 0.0f, 0.5f, 1.0f},
    {"CubeIn", EaseType::CubeIn, 0.0f, 0.125f, 1.0f},
    {"CubeOut", EaseType::CubeOut, 0.0f, 0.875f, 1.0f},
    {"CubeInOut", EaseType::CubeInOut, 0.0f, 0.5f, 1.0f},
    {"BackIn", EaseType::BackIn, 0.0f, -0.0876975f, 1.0f},
    {"BackOut", EaseType::BackOut, 0.0f, 1.0876975f, 1.0f},
    {"BackInOut", EaseType::BackInOut, 0.0f, 0.5f, 1.0f},
    {"ExpoIn", EaseType::ExpoIn, 0.0009765625f, 0.03125f, 1.0f},
    {"ExpoOut", EaseType::ExpoOut, 0.0f, 0.96875f, 0.9990234f},
    {"ExpoInOut", EaseType::ExpoInOut, 0.00048828125f, 0.5f, 0.99951172f},
    {"SineIn", EaseType::SineIn, 0.0f, 0.2928932f, 1.0f},
    {"SineOut", EaseType::SineOut, 0.0f, 0.7071068f, 1.0f},
    {"SineInOut", EaseType::SineInOut, 0.0f, 0.5f, 1.0f},
    {"ElasticIn", EaseType::ElasticIn, -0.00048828f, -0.015625f, 1.0f},
    {"ElasticOut", EaseType::ElasticOut, 0.0f, 1.015625f, 1.00048828f},
    {"ElasticInOut", EaseType::ElasticInOut, -0.00024414f, 0.5f, 1.00024414f},
};

TEST(Ease, CurvesGiveTheirKnownValuesAtZeroHalfAndOne) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        const Easer& e = Ease::FromType(c.type);
        EXPECT_NEAR(e(0.0f), c.at0, kTol);
        EXPECT_NEAR(e(0.5f), c.atHalf, kTol);
        EXPECT_NEAR(e(1.0f), c.at1, kTol);
    }
}

TEST(Ease, BackDipsBelowZeroAndCurvesAreNotClamped) {
    float lowest = 1.0f;
    // Samples the curve in steps of 0.01 and keeps the minimum; starting from 1, the curve's end
    // value, cannot hide the dip.
    for (int i = 0; i <= 100; ++i) lowest = std::min(lowest, Ease::BackIn(static_cast<float>(i) / 100.0f));
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    // Inputs outside 0 to 1 go through the formula unchanged: Linear returns 1.7 as it is, and
    // QuadIn squares -2 to 4.
    EXPECT_FLOAT_EQ(Ease::Linear(1.7f), 1.7f);
    EXPECT_FLOAT_EQ(Ease::QuadIn(-2.0f), 4.0f);
}

TEST(Ease, FromTypeOutsideTheEnumerationIsLinear) {
    // The table above holds 19 curves, so with numbering from 0 these two values lie just below
    // and just above the range.
    for (const int raw : {-1, 19}) {
        const Easer& e = Ease::FromType(static_cast<EaseType>(raw));
        EXPECT_FLOAT_EQ(e(0.3f), 0.3f) << raw;
    }
}

// An empty behaviour whose one purpose is to have coroutines started on it.
class Runner : public engine::Behaviour {};

class EasingRoutines : public ::testing::Test {
protected:
    EasingRoutines() : world(engine::testing::HeadlessOptions{.frameSeconds = 0.1f}) {
        world.Step();  // the frame time is 0.1 s from here on
        node = engine::GameObject::Create("Node");
        runner = node->AddComponent<Runner>();
    }
    engine::testing::HeadlessWorld world;
    engine::GameObject* node = nullptr;
    engine::Behaviour* runner = nullptr;
};

TEST_F(EasingRoutines, EaseFromToReportsEachStepThenTheTargetThenTheAction) {
    std::vector<float> seen;
    bool done = false;
    // The first step runs inside StartCoroutine and already counts one frame: 0.1 s of 1 s on the
    // way to 10 gives 1, not 0.
    runner->StartCoroutine(Easing::EaseFromTo(
        0.0f, 10.0f, 1.0f, EaseType::Linear, [&](float v) { seen.push_back(v); }, [&] { done = true; }));
    world.Step(12);
    ASSERT_GE(seen.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(seen[i], static_cast<float>(i + 1), 1e-4f) << i;
    EXPECT_EQ(seen.back(), 10.0f) << "exactly the target at the end";
    // Eleven or twelve reports are accepted, because repeated sums of 0.1f need not land exactly
    // on 1.0f and may cost one more step.
    EXPECT_LE(seen.size(), 12u);
    EXPECT_TRUE(done);
}

TEST_F(EasingRoutines, ZeroDurationAppliesTheTargetInTheFirstStep) {
    bool done = false;
    // No frame is stepped before the checks, so the target, the action and the end all have to
    // happen within StartCoroutine.
    runner->StartCoroutine(Easing::MoveTo(node->transform(), {1, 2, 3}, 0.0f, EaseType::QuadIn, [&] { done = true; }));
    EXPECT_EQ(node->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(done);

    runner->StartCoroutine(Easing::Shake(node->transform(), 5.0f, 0.0f));
    EXPECT_EQ(node->transform()->localPosition(), glm::vec3(1, 2, 3)) << "a zero shake restores at once";
    auto wait = runner->StartCoroutine(Easing::Wait(0.0f));
    EXPECT_TRUE(wait.IsDone());
}

TEST_F(EasingRoutines, MoveFromJumpsAndComesBackAlongTheCurve) {
    node->transform()->setLocalPosition({4, 0, 0});
    // The node jumps to 0 and returns to where it stood, x = 4. The first step covers 0.1 of 0.4
    // s, a quarter, which puts x at 1.
    runner->StartCoroutine(Easing::MoveFrom(node->transform(), {0, 0, 0}, 0.4f, EaseType::Linear));
    EXPECT_NEAR(node->transform()->localPosition().x, 1.0f, 1e-5f) << "first step: a quarter of the way";
    world.Step(5);
    EXPECT_EQ(node->transform()->localPosition(), glm::vec3(4, 0, 0));
}

TEST_F(EasingRoutines, AMoveWhoseNodeIsDestroyedStillCallsItsAction) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    bool done = false;
    runner->StartCoroutine(Easing::MoveTo(other->transform(), {9, 9, 9}, 0.3f, EaseType::Linear, [&] { done = true; }));
    // The coroutine runs on the runner, a different object, so destroying the moved node does not
    // stop it. It has to cope with the lost transform and still reach its action, or callers
    // waiting on that would hang.
    engine::DestroyImmediate(other);
    world.Step(5);
    EXPECT_TRUE(done);
}

TEST_F(EasingRoutines, ShakeStaysWithinItsAmountAndRestores) {
    node->transform()->setLocalPosition({1, 1, 1});
    // The amount is a limit per axis: x may stray by 0.5 and z by 2, while y has 0 and must stay
    // exactly at 1.
    runner->StartCoroutine(Easing::Shake(node->transform(), glm::vec3(0.5f, 0.0f, 2.0f), 0.5f));
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = node->transform()->localPosition();
        EXPECT_LE(std::fabs(p.x - 1.0f), 0.5f);
        EXPECT_EQ(p.y, 1.0f);
        EXPECT_LE(std::fabs(p.z - 1.0f), 2.0f);
        world.Step();
    }
    // Seven frames have now passed, 0.7 s against a shake of 0.5 s, so the start position must be
    // back exactly.
    world.Step(3);
    EXPECT_EQ(node->transform()->localPosition(), glm::vec3(1, 1, 1));
}

TEST_F(EasingRoutines, LoopAndWaveFollowTheGameTime) {
    const double now = engine::Time::time();
    // Loop(2, 0, 1) at T = 3 is 0.5: ask at T = 3 by shifting the phase by what has passed.
    const auto shift = [&](float duration, double at) {
        // The phase is a fraction of a period, so this offset cancels the time already passed.
        // With now = 0.1, at = 3 and duration 2 it is 1.45; adding 0.1 / 2 gives 1.5, whose
        // fraction is 0.5.
        return static_cast<float>((at - now) / duration);
    };
    EXPECT_NEAR(Easing::Loop(2.0f, 0.0f, 1.0f, shift(2.0f, 3.0)), 0.5f, 1e-4f);
    // Half a period more lands on a whole period, where rounding may give a value just above 0 or
    // just below 1; the check accepts both sides.
    const float wrapped = Easing::Loop(2.0f, 0.0f, 1.0f, shift(2.0f, 3.0) + 0.5f);
    EXPECT_LT(std::min(wrapped, 1.0f - wrapped), 1e-4f) << "0, at the wrap of the saw-tooth";
    EXPECT_NEAR(Easing::Loop(2.0f, 1.0f, 0.0f, shift(2.0f, 3.0)), 0.5f, 1e-4f);
    // The wave is a sine around the middle of its range: a quarter of the way through a 4 s period
    // it peaks at 2, and at three quarters it reaches 0.
    EXPECT_NEAR(Easing::Wave(4.0f, 0.0f, 2.0f, shift(4.0f, 1.0)), 2.0f, 1e-4f);
    EXPECT_NEAR(Easing::Wave(4.0f, 0.0f, 2.0f, shift(4.0f, 3.0)), 0.0f, 1e-4f);
    EXPECT_NEAR(Easing::Wave(4.0f, 0.0f, 2.0f, shift(4.0f, 0.0)), 1.0f, 1e-4f) << "the midpoint at T = 0";
}

}  // namespace
