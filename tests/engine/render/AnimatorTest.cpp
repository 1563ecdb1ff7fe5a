// Keyframe animation on the fixed clock: sampling between keys, the clip picked by a parameter,
// once clips ending on their last key, loops, and disabling.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// The count says how many of the four numbers are in use: 3 for a position, 1 for an alpha value.
AnimationKey Key(float time, glm::vec4 v, int count = 3) {
    AnimationKey k;
    k.time = time;
    k.value.numbers = v;
    k.value.count = count;
    return k;
}

/// A clip moving the animator's object along x from `from` to `to` in one second.
AnimationClip Move(const char* name, float from, float to, bool loop, KeyInterpolation interp = KeyInterpolation::Linear) {
    AnimationClip c;
    c.name = name;
    c.loop = loop;
    // The keys lie at 0 and 1 second, so the distance covered after t seconds is t times (to -
    // from). The empty target stands for the animator's own object.
    c.tracks.push_back({{}, "localPosition", interp, {Key(0, {from, 0, 0, 1}), Key(1, {to, 0, 0, 1})}});
    return c;
}

// Reads the local position because that is what the tracks write.
float X(const GameObject* go) { return go->transform()->localPosition().x; }

TEST(Animator, SamplesLinearAndSteppedKeys) {
    testing::HeadlessWorld world({.frameSeconds = 0.25f});
    struct Case {
        KeyInterpolation interp;
        float afterTwoFrames;
    };
    for (const Case c : {Case{KeyInterpolation::Linear, 5.0f}, Case{KeyInterpolation::Step, 0.0f}}) {
        GameObject* go = GameObject::Create("Lamp");
        // The object stays inactive while the clip is added, so that playback starts on activation
        // with the clip already there.
        go->SetActive(false);
        go->AddComponent<Animator>()->clips().push_back(Move("Swing", 0, 10, false, c.interp));
        go->SetActive(true);
        // Two frames of 0.25 s reach 0.5 s, halfway between the keys: linear gives 5 of 10, while
        // step still holds the first key's 0.
        world.Step(2);
        EXPECT_FLOAT_EQ(X(go), c.afterTwoFrames);
    }
}

TEST(Animator, TheClipFollowsTheParameterAndAOnceClipEndsOnItsLastKey) {
    testing::HeadlessWorld world({.frameSeconds = 0.25f});
    GameObject* go = GameObject::Create("Completion");
    go->SetActive(false);
    auto* anim = go->AddComponent<Animator>();
    anim->clips() = {Move("Idle", 0, 1, true), Move("Stone", 100, 110, false), Move("Metal", 200, 210, false)};
    // The value 0 matches no case in the table below, so it selects the default clip.
    anim->SetInteger("SkinType", 0);
    // The table: SkinType 1 is Stone, 2 is Metal, anything else the default (the first clip).
    assets::ReadContext ctx("test", true);
    ctx.ReadFields(assets::detail::InfoSlot<Animator>(), anim,
                   assets::Json::parse(R"({"selectBy": "SkinType", "cases": [{"value": 1, "clip": "Stone"}, {"value": 2, "clip": "Metal"}]})"));
    ASSERT_TRUE(ctx.ok());
    go->SetActive(true);
    EXPECT_EQ(anim->currentClip()->name, "Idle");

    anim->SetInteger("SkinType", 2);
    // No frame has run since the parameter was set: the clip changes, and its first key is
    // applied, within the SetInteger call.
    EXPECT_EQ(anim->currentClip()->name, "Metal");
    EXPECT_FLOAT_EQ(X(go), 200.0f) << "the new clip starts from its start";
    world.Step(2);
    EXPECT_FLOAT_EQ(X(go), 205.0f);
    // Brings the clip to 1.5 s, past its end at 1 s. The position must stay at the last key and
    // neither overshoot to 215 nor wrap.
    world.Step(4);
    EXPECT_FLOAT_EQ(X(go), 210.0f) << "ends on the last key";
    EXPECT_FALSE(anim->isPlaying());
    world.Step(2);
    EXPECT_FLOAT_EQ(X(go), 210.0f);

    // A finished clip does not block the choice: a new parameter value still selects another clip.
    anim->SetInteger("SkinType", 1);
    EXPECT_EQ(anim->currentClip()->name, "Stone");
    EXPECT_EQ(anim->GetInteger("SkinType"), 1);
}

TEST(Animator, LoopsWrapAndDisablingStopsWhereItIs) {
    testing::HeadlessWorld world({.frameSeconds = 0.25f});
    GameObject* go = GameObject::Create("Camera");
    go->SetActive(false);
    auto* anim = go->AddComponent<Animator>();
    anim->clips().push_back(Move("Idle", 0, 4, true));
    go->SetActive(true);
    world.Step(5);  // 1.25 s into a 1 s loop
    // 1.25 s wraps to 0.25 s, and a quarter of the way from 0 to 4 is 1.
    EXPECT_FLOAT_EQ(X(go), 1.0f);
    EXPECT_TRUE(anim->isPlaying());

    anim->setEnabled(false);
    world.Step(2);
    EXPECT_FLOAT_EQ(X(go), 1.0f) << "stopped where it was";
    anim->setEnabled(true);
    // Checked without a step in between, so enabling must itself apply the first key.
    EXPECT_FLOAT_EQ(X(go), 0.0f) << "enabling plays from the start";
}

TEST(Animator, TracksSetTheActiveFlagAndASpriteColourOfOtherObjects) {
    testing::HeadlessWorld world({.frameSeconds = 0.25f});
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    GameObject* spark = GameObject::Create("Spark");
    spark->transform()->SetParent(root->transform());
    auto* sprite = spark->AddComponent<SpriteRenderer>();
    auto* anim = root->AddComponent<Animator>();
    AnimationClip c;
    c.name = "Flash";
    AnimationKey on, off;
    // A bool key carries its state in the first number. The off key leaves that number at its
    // default, which has to read as false for the last check to hold.
    on.time = 0, on.value.isBool = true, on.value.numbers.x = 1;
    off.time = 1, off.value.isBool = true;
    // Asks for linear on purpose, since a bool must step whatever interpolation its track names.
    c.tracks.push_back({spark, "active", KeyInterpolation::Linear, {on, off}});
    c.tracks.push_back({spark, "alpha", KeyInterpolation::Linear, {Key(0, {1, 0, 0, 0}, 1), Key(1, {0, 0, 0, 0}, 1)}});
    anim->clips().push_back(c);
    root->SetActive(true);
    // At 0.5 s the alpha is halfway from 1 to 0, while the flag still holds its first key.
    world.Step(2);
    EXPECT_TRUE(spark->activeSelf()) << "bools step, never blend";
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);
    // Reaches exactly 1 s, so a key already counts at its own time and not only after it.
    world.Step(2);
    EXPECT_FALSE(spark->activeSelf());
}

}  // namespace
}  // namespace engine
