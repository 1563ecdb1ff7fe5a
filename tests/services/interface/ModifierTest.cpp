// The modifiers: choice by aspect (nearest entry, or interpolated), choice by display mode with its
// Unknown fallback, and which parts of a rectangle an entry touches.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "services/interface/UserInterface/DisplayModeModifiers.h"
#include "services/interface/UserInterface/ElementTools.h"
#include "services/interface/UserInterface/GameObjectModifier.h"
#include "services/interface/UserInterface/RectTransformModifier.h"
#include "tests/services/interface/KitWorld.h"

using namespace VelmoraNet::UserInterface;
using kit_test::DisplayMode;
using kit_test::KitWorld;

namespace {

/// An inactive interface object under a fresh interface root: add components, set them up, then
/// activate it.
engine::GameObject* Element(const char* name, glm::vec2 size) {
    // Each call makes its own root, so two elements never share a parent rectangle and a test can
    // set one size without disturbing another.
    auto* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::ui::UIRoot>();
    auto* go = engine::GameObject::Create(name, screen->transform());
    go->SetActive(false);
    // Equal anchors take the parent's size out of the sum, so the rectangle measures exactly
    // `size` whatever the window is. The aspect cases depend on this: {150, 100} has to read as
    // 1.5.
    engine::ui::EnsureRect(go)->SetPointAnchored({0.5f, 0.5f}, size);
    return go;
}

using GSpec = GameObjectModifier::DisplayModeSpecification;

// Covers both sides of the midpoint between two entries, and aspects beyond either end of the
// list.
TEST(ModifierTest, PerAspectAnObjectModifierTakesTheNearerEntry) {
    struct Case {
        glm::vec2 referenceSize;  ///< its aspect is width / height (centred pivot)
        bool active;
    };
    // Entries 0.5 (active) and 2.0 (inactive), given out of order: 1.2 is nearer 0.5 (t ~ 0.47).
    for (const Case c : {Case{{120, 100}, true}, Case{{130, 100}, false}, Case{{40, 100}, true}, Case{{500, 100}, false}}) {
        // With entries at 0.5 and 2.0 the place of an aspect is t = (aspect - 0.5) / 1.5. 1.3
        // gives 0.8 / 1.5 = 0.53, past the half, so the 2.0 entry wins. 0.4 and 5.0 lie outside
        // the range and take the entry at their own end.
        SCOPED_TRACE(c.referenceSize.x);
        KitWorld w;
        engine::GameObject* target = engine::GameObject::Create("Target");
        // The target starts in the opposite state, so the check passes only if the modifier really
        // wrote to it.
        target->SetActive(!c.active);
        engine::GameObject* go = Element("Modifier", c.referenceSize);
        auto* m = go->AddComponent<GameObjectModifier>();
        m->strategy = AspectModifier::Strategy::PerAspect;
        // The modifier measures the rectangle of its own object here; the aspect is read from
        // `reference`, not from the window.
        m->reference = go->GetComponent<engine::ui::UIRect>();
        m->_gameObjects = {target};
        // Under each aspect there is a second choice by display mode. The single Unknown entry
        // serves whatever mode the world starts in, which leaves the aspect as the one thing under
        // test.
        m->aspectSpecifications = {{2.0f, {GSpec{DisplayMode::Unknown, {{false}}}}},
                                   {0.5f, {GSpec{DisplayMode::Unknown, {{true}}}}}};
        go->SetActive(true);
        w.Step();
        EXPECT_EQ(target->activeSelf(), c.active);
    }
}

TEST(ModifierTest, PerAspectARectangleModifierInterpolatesOnlyTheFlaggedGroups) {
    KitWorld w;
    engine::GameObject* go = Element("Modifier", {150, 100});  // aspect 1.5
    auto* rect = go->GetComponent<engine::ui::UIRect>();
    // Both are read before the modifier exists, so they hold what the unflagged groups must still
    // show at the end.
    const glm::vec2 position = AnchoredPosition(*rect), pivot = rect->pivot();
    auto* m = go->AddComponent<RectTransformModifier>();
    m->strategy = AspectModifier::Strategy::PerAspect;
    m->reference = rect;
    // Only the scale group is flagged. `two` also carries a position, a pivot and a rotation
    // unlike the current ones, so a group applied without its flag would show in the last three
    // checks.
    m->parameters = RectTransformModifier::Parameters::Scale;
    RectTransformModifier::RectTransformSpecification one, two;
    one.scale = glm::vec3(1.0f);
    two.scale = glm::vec3(2.0f);
    two.anchoredPosition = {50, 50};
    two.pivot = {0, 0};
    two.rotation = {0, 0, 45};
    // Aspect 1.5 lies halfway between the entries: t = (1.5 - 1) / (2 - 1) = 0.5, and the scale
    // becomes 1 + 0.5 x (2 - 1) = 1.5 on each axis. An object modifier would have to pick one
    // entry; numbers can be blended.
    m->aspectSpecifications = {{1.0f, {{DisplayMode::Unknown, one}}}, {2.0f, {{DisplayMode::Unknown, two}}}};
    go->SetActive(true);
    w.Step();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().z, 1.5f);
    EXPECT_EQ(AnchoredPosition(*rect), position);
    EXPECT_EQ(rect->pivot(), pivot);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 0.0f, 1e-4f);
}

// Neither `strategy` nor `parameters` is set, so this also pins their defaults: the choice goes by
// display mode, and anchors, size, position and depth are all applied.
TEST(ModifierTest, PerDisplayModeAFrameSpecificationSetsAnchorsSizeAndPosition) {
    KitWorld w;
    w.SetDisplayMode(DisplayMode::Big);
    engine::GameObject* go = Element("Modifier", {10, 10});
    auto* m = go->AddComponent<RectTransformModifier>();
    RectTransformModifier::RectTransformSpecification big;
    // These anchors stretch the rectangle along the bottom edge. In x the size delta is relative
    // to the parent, so -20 means twenty units narrower; in y the anchors coincide, so 80 is the
    // height itself.
    big.anchorMin = {0, 0};
    big.anchorMax = {1, 0};
    big.sizeDelta = {-20, 80};
    big.anchoredPosition = {0, 60};
    big.zPosition = -5;
    m->displayModeSpecifications = {{DisplayMode::Big, big}};
    go->SetActive(true);
    w.Step();
    auto* rect = go->GetComponent<engine::ui::UIRect>();
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1, 0));
    EXPECT_EQ(SizeDelta(*rect), glm::vec2(-20, 80));
    EXPECT_EQ(AnchoredPosition(*rect), glm::vec2(0, 60));
    // The anchored position has two axes, so the depth is looked up on the transform instead.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().z, -5.0f);
}

TEST(ModifierTest, PerModeListsFallBackToTheUnknownEntry) {
    // Small has no entry in any of the three lists and must take Unknown; Big has its own entry,
    // which must win although Unknown is listed first.
    struct Case {
        DisplayMode mode;
        bool active;             ///< the object modifier: Unknown -> true, Big -> false
        const char* sprite;      ///< the image modifier: Unknown -> "Window", Big -> "Toast"
        float preferredWidth;    ///< the layout modifier: Unknown -> 100, Big -> 300
    };
    for (const Case c : {Case{DisplayMode::Small, true, "Window", 100}, Case{DisplayMode::Big, false, "Toast", 300}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        KitWorld w;
        w.SetDisplayMode(c.mode);
        engine::GameObject* target = engine::GameObject::Create("Target");
        engine::GameObject* go = Element("Modifiers", {10, 10});
        // Three modifiers share one object and react to the same mode, so one step is enough to
        // check them all.
        auto* objects = go->AddComponent<GameObjectModifier>();
        objects->_gameObjects = {target};
        objects->displayModeSpecifications = {GSpec{DisplayMode::Unknown, {{true}}}, GSpec{DisplayMode::Big, {{false}}}};
        auto* sprite = go->AddComponent<engine::ui::UISprite>();
        // No target is handed over: the image modifier works on the UISprite beside it, and the
        // layout modifier on the LayoutElement beside it.
        auto* images = go->AddComponent<ImageModifier>();
        images->displayModeToSprite = {{DisplayMode::Unknown, "Window"}, {DisplayMode::Big, "Toast"}};
        auto* element = go->AddComponent<engine::ui::LayoutElement>();
        auto* layouts = go->AddComponent<LayoutElementModifier>();
        // `any` keeps its default display mode, and the Small case passes only if that default is
        // Unknown.
        LayoutElementModifier::DisplayModeToLayoutElement any, big;
        any.preferredWidth = 100;
        big.displayMode = DisplayMode::Big;
        big.preferredWidth = 300;
        big.layoutPriority = 2;
        layouts->displayModeToLayoutElementParameters = {any, big};
        go->SetActive(true);
        w.Step();
        EXPECT_EQ(target->activeSelf(), c.active);
        EXPECT_EQ(sprite->spriteName(), c.sprite);
        EXPECT_FLOAT_EQ(element->preferredWidth, c.preferredWidth);
    }
}

TEST(ModifierTest, AnAmbiguousOrMissingEntryChangesNothing) {
    KitWorld w;
    w.SetDisplayMode(DisplayMode::Small);
    engine::GameObject* target = engine::GameObject::Create("Target");
    engine::GameObject* go = Element("Modifiers", {10, 10});
    auto* objects = go->AddComponent<GameObjectModifier>();
    objects->_gameObjects = {target};
    // If the Big entry were taken for want of a better one, the target would be switched off and
    // the check below would fail.
    objects->displayModeSpecifications = {GSpec{DisplayMode::Big, {{false}}}};  // no Small, no Unknown
    auto* sprite = go->AddComponent<engine::ui::UISprite>();
    // "Close" is in neither entry, so a modifier that picked the first or the last of the two
    // Unknown entries would be noticed.
    sprite->setSpriteName("Close");
    auto* images = go->AddComponent<ImageModifier>();
    // Two entries for the same mode leave no single answer, so the modifier applies neither and
    // the sprite keeps its name.
    images->displayModeToSprite = {{DisplayMode::Unknown, "Window"}, {DisplayMode::Unknown, "Toast"}};
    go->SetActive(true);
    w.Step();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(sprite->spriteName(), "Close");
}

}  // namespace
