// The small interface components: safe area, columns by aspect, fit scaling, toggle layers and
// links of a rich-text label.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/text/Fonts.h"
#include "services/interface/UserInterface/ColumnsLayoutGroup.h"
#include "services/interface/UserInterface/RichHyperlink.h"
#include "services/interface/UserInterface/SafeAreaRectTransform.h"
#include "services/interface/UserInterface/ScalerHelper.h"
#include "services/interface/UserInterface/ToggleButton.h"
#include "tests/services/interface/KitWorld.h"

namespace {

using namespace VelmoraNet::UserInterface;
using kit_test::KitWorld;

// The child is active from the start, unlike the object of the toggle test. Fields set after
// AddComponent are therefore applied by a later step or by a change of size.
engine::GameObject* Child(engine::GameObject* parent, const char* name, glm::vec2 size) {
    auto* go = engine::GameObject::Create(name, parent->transform());
    engine::ui::EnsureRect(go)->SetSize(size);
    return go;
}

engine::GameObject* Screen() {
    auto* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::ui::UIRoot>();
    return screen;
}

// The safe area is turned into anchors by dividing its edges by the window's size, so the
// rectangle covers it at any scale of the canvas.
TEST(SafeAreaTest, AnchorsFollowTheSafeAreaWhenItMovesMoreThanAHundredthOfAPixel) {
    KitWorld w({.window = {1080, 2160}});
    // The area runs from y = 90 to 90 + 1980 = 2070 in a window 2160 high: 90 / 2160 = 0.0417 and
    // 2070 / 2160 = 0.9583. It is as wide as the window, so x goes from 0 to 1.
    w.display().setSafeArea(engine::Rect{0, 90, 1080, 1980});
    auto* go = Child(Screen(), "Safe", {10, 10});
    auto* rect = go->GetComponent<engine::ui::UIRect>();
    go->AddComponent<SafeAreaRectTransform>();
    w.Step();
    EXPECT_NEAR(rect->anchorMin().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rect->anchorMin().y, 0.0417f, 1e-4f);
    EXPECT_NEAR(rect->anchorMax().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rect->anchorMax().y, 0.9583f, 1e-4f);

    // The anchors are overwritten by hand so that applying the area again would show, even though
    // it would give nearly the same values as before.
    rect->SetAnchors({0, 0}, {1, 1});
    w.display().setSafeArea(engine::Rect{0, 90.005f, 1080, 1980});
    w.Step();
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 0)) << "a move of 0.005 pixels changes nothing";
}

TEST(ColumnsTest, SlotsMoveToTheVerticalColumnBelowTheAspectThreshold) {
    KitWorld w;
    auto* screen = Screen();
    // 99 x 100 is aspect 0.99 and still counts as wide; the 98 x 100 set later is 0.98 and does
    // not. The threshold lies between the two.
    auto* reference = Child(screen, "Reference", {99, 100});
    auto* group = Child(screen, "Group", {10, 10})->AddComponent<ColumnsLayoutGroup>();
    auto* vertical = Child(screen, "Vertical", {10, 10});
    auto* left = Child(screen, "Left", {10, 10});
    auto* right = Child(screen, "Right", {10, 10});
    // The slots begin outside all three containers, so the parents checked below can only come
    // from the group.
    auto* a = Child(screen, "A", {1, 1});
    auto* b = Child(screen, "B", {1, 1});
    group->_aspectReference = reference->GetComponent<engine::ui::UIRect>();
    group->_verticalSlotContainer = vertical->transform();
    group->_horizontalLeftSlotContainer = left->transform();
    group->_horizontalRightSlotContainer = right->transform();
    // The same two objects are listed for both arrangements. They are moved from one container to
    // the other rather than copied, and the containers not in use are switched off.
    group->_verticalSlots = {a->transform(), b->transform()};
    group->_horizontalLeftSlots = {a->transform()};
    group->_horizontalRightSlots = {b->transform()};

    w.Step();  // 0.99: the two columns
    EXPECT_FALSE(vertical->activeSelf());
    EXPECT_TRUE(left->activeSelf() && right->activeSelf());
    EXPECT_EQ(a->transform()->parent(), left->transform());
    EXPECT_EQ(b->transform()->parent(), right->transform());

    reference->GetComponent<engine::ui::UIRect>()->SetSize({98, 100});
    w.Step();
    EXPECT_TRUE(vertical->activeSelf());
    EXPECT_FALSE(left->activeSelf() || right->activeSelf());
    EXPECT_EQ(a->transform()->parent(), vertical->transform());
    EXPECT_EQ(b->transform()->parent(), vertical->transform());

    // The slot is taken away by hand while the aspect stays at 0.98. The group acts when the
    // arrangement changes, so it does not fetch the slot back.
    a->transform()->SetParent(screen->transform());
    w.Step();
    EXPECT_EQ(a->transform()->parent(), screen->transform()) << "the same aspect moves nothing";
}

TEST(ScalerHelperTest, TargetsTakeTheSmallerFitOfTheReferenceSize) {
    KitWorld w;
    auto* screen = Screen();
    auto* go = Child(screen, "Scaler", {10, 10});
    auto* target = Child(screen, "Target", {1, 1});
    auto* scaler = go->AddComponent<ScalerHelper>();
    scaler->_referenceSize = {1000, 500};
    scaler->_targets = {target->transform()};
    // The resize itself applies the scale, with no step, so the reference size and targets have to
    // be set before it. The fit is the smaller of 500 / 1000 = 0.5 and 500 / 500 = 1, and it goes
    // to all three axes.
    go->GetComponent<engine::ui::UIRect>()->SetSize({500, 500});
    EXPECT_EQ(target->transform()->localScale(), glm::vec3(0.5f));
}

TEST(ToggleButtonTest, ClicksFlipTheLayersAndAMissingLayerIsSkipped) {
    KitWorld w;
    auto* go = engine::GameObject::Create("Toggle");
    // Kept inactive until the layer is assigned, because activation is what brings the layers in
    // line with the state.
    go->SetActive(false);
    auto* on = engine::GameObject::Create("On", go->transform());
    auto* toggle = go->AddComponent<ToggleButton>();
    // Only this layer is assigned. The other stays empty through the refresh and both clicks, and
    // must be passed over.
    toggle->_ui.onLayer = on;
    go->SetActive(true);  // refreshes: off
    EXPECT_FALSE(on->activeSelf());
    toggle->OnButtonClicked();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(on->activeSelf());
    toggle->OnButtonClicked();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(on->activeSelf());
}

TEST(RichHyperlinkTest, AClickOnALinkRaisesItsIdAndBesideItNothing) {
    KitWorld w;
    auto* go = Child(Screen(), "Label", {400, 40});
    auto* label = go->AddComponent<engine::ui::UILabel>();
    label->setFontSize(20);
    label->setText("Read [url=terms]the terms[/url] first");
    go->AddComponent<engine::ui::UICollider>();  // the template makes the label a pointer target
    auto* link = go->AddComponent<RichHyperlink>();
    std::vector<std::string> clicked;
    link->OnHyperlinkClicked.Add([&](std::string id) { clicked.push_back(std::move(id)); });
    w.Step();
    label->ProcessText();
    // The link begins where "Read " ends, so the width of that text in the label's own font
    // locates it without assuming any glyph sizes.
    const float readWidth = engine::ui::UIFonts::Width(label->font(), "Read ", 20, engine::FontStyle::Normal);
    auto* rect = go->GetComponent<engine::ui::UIRect>();
    // WorldPoint takes fractions of the rectangle, hence the division by the label's width of 400.
    // Five units past "Read " is inside the link, and 0.75 of the height is 10 units below the
    // top, within the first line of size 20.
    w.Click(engine::ui::UIRoot::WorldToScreen(rect->WorldPoint({(readWidth + 5) / 400.0f, 0.75f})));
    // The id comes from the url tag, not from the visible words "the terms".
    EXPECT_EQ(clicked, std::vector<std::string>{"terms"});
    // Two units from the left edge is still inside "Read ", so the list must not grow.
    w.Click(engine::ui::UIRoot::WorldToScreen(rect->WorldPoint({2.0f / 400.0f, 0.75f})));
    EXPECT_EQ(clicked, std::vector<std::string>{"terms"});
}

}  // namespace
