/*
 * Drives the two popup lists in a small UI world with simulated mouse input, and checks which
 * items can be chosen, how a value that is not listed is dropped, and how a long list scrolls.
 * Both kinds of list are built by one template helper, which places them at the same spot with the
 * animation off. The tests add items, set a value, open the list and then compare its value with a
 * count of change callbacks. That count depends on when the listener is added, as setting a value
 * can itself run the callbacks.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/ui/SharedAsset.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/Qor_UIPopupList.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;
using namespace Qor::Common;
using vor_ui_test::UiWorld;

namespace {

// Refuses only the int 2: data of another type, or none, passes this filter. It is a plain
// function so that Remove can find it again by its address.
bool RefuseTwo(const std::any& data) {
    const int* v = std::any_cast<int>(&data);
    return !v || *v != 2;
}

template <class List>
List* MakeList(UiWorld& w) {
    auto* go = w.Child("popup", {160, 28}, {0, 200});
    go->AddComponent<UISprite>();
    auto* list = go->AddComponent<List>();
    list->setAtlas(ShareAsset(assets::Resources::Load<SpriteSheet>("Sheets/Ui")));
    list->backgroundSprite = "Panel";
    list->highlightSprite = "Highlight";
    list->scrollBarBackgroundSprite = "Panel";
    list->scrollBarForegroundSprite = "White";
    list->isAnimated = false;
    list->position = PopupPosition::Below;
    return list;
}

glm::vec2 CentreOf(UiWorld& w, UILabel* label) {
    return w.root()->LocalToScreen(glm::vec2(label->rectTransform()->WorldPoint({0.5f, 0.5f})));
}

}  // namespace

TEST(PopupListTest, OnlyItemsWithDataThatTheFilterAcceptsCanBeChosen) {
    UiWorld w;
    auto* list = MakeList<Qor_UIPopupList>(w);
    list->AddItem("Header");  // no data
    list->AddItem("One", 1);
    list->AddItem("Two", 2);
    // Removing before adding keeps one copy of the filter, and the very first Remove must cope
    // with a filter that is not there yet.
    list->IsItemSelectable.Remove(&RefuseTwo);
    list->IsItemSelectable.Add(&RefuseTwo);
    list->IsItemSelectable.Remove(&RefuseTwo);
    list->IsItemSelectable.Add(&RefuseTwo);  // installed once however often
    list->setValue(std::string("One"));
    w.Step();  // the first frame runs the callbacks for the value
    int changes = 0;
    // Added after the frame that ran the callbacks for "One", so the count starts at zero and any
    // later change comes from a click.
    list->onChange.Add([&] { ++changes; });
    list->Show();
    ASSERT_TRUE(list->isOpen());
    const auto labels = list->labels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->color(), list->textColorNonSelectable);
    EXPECT_EQ(labels[1]->color(), list->textColor);
    EXPECT_EQ(labels[2]->color(), list->textColorNonSelectable);
    // Items 0 and 2 are the header without data and the refused "Two". A click may close the list,
    // so it is reopened if needed and its labels are fetched again.
    for (int i : {0, 2}) {
        if (!list->isOpen()) list->Show();
        const glm::vec2 at = CentreOf(w, list->labels()[static_cast<std::size_t>(i)]);
        w.MouseMove(at);
        w.MouseDown(at);
        w.Step();
        w.MouseUp(at);
        w.Step();
        EXPECT_EQ(list->value(), "One");
        EXPECT_EQ(changes, 0);
    }
    EXPECT_FALSE(list->CanSelectItem(std::any{}));
    EXPECT_TRUE(list->CanSelectItem(1));
}

TEST(PopupListTest, AValueNotListedIsClearedAndNullRunsNothing) {
    UiWorld w;
    auto* list = MakeList<Qor_UIPopupList>(w);
    list->AddItem("A", 1);
    list->AddItem("B", 2);
    w.Step();
    int changes = 0;
    list->onChange.Add([&] { ++changes; });
    list->setValue(std::nullopt);
    EXPECT_EQ(changes, 0);
    list->setValue(std::string("Z"));  // not listed: callbacks run, opening clears it
    EXPECT_EQ(changes, 1);
    list->Show();
    ASSERT_TRUE(list->isOpen());
    EXPECT_EQ(list->value(), std::nullopt);
    EXPECT_FALSE(list->data().has_value());
}

TEST(PopupListTest, ScrollableListScrollsWithinItsHeightAndStaysOpenOnItsBar) {
    UiWorld w;
    auto* list = MakeList<UIScrollablePopupList>(w);
    list->maxHeight = 60.0f;
    // The twelve items run from "640 x 480" to "1740 x 480", too tall together for the height of
    // 60, so the bar must cover less than its full length.
    for (int i = 0; i < 12; ++i) list->AddItem(std::to_string(640 + 100 * i) + " x 480");
    int changes = 0;
    list->onChange.Add([&] { ++changes; });
    list->setValue(std::string("840 x 480"));
    EXPECT_EQ(changes, 1);
    w.Step();
    // The point (0, 200) is where the helper placed the popup, so this click opens the list.
    w.Click(w.root()->LocalToScreen({0, 200}));
    ASSERT_TRUE(list->isOpen());
    GameObject* root = list->listRoot();
    ASSERT_NE(root, nullptr);
    const auto* bar = root->GetComponentInChildren<UIScrollBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->barSize(), 1.0f);
    // Pressing the bar moves the selection away from the list, but it stays open.
    const glm::vec2 onBar = w.root()->LocalToScreen(glm::vec2(bar->GetComponent<UIRect>()->WorldPoint({0.5f, 0.5f})));
    w.Click(onBar);
    w.Step();
    EXPECT_TRUE(list->isOpen());
    list->Close();
    // The pointer leaves the bar and a frame passes before the second Close, and only after that
    // is the list required to be closed.
    w.MouseMove(w.root()->LocalToScreen({-500, -300}));
    w.Step();
    list->Close();
    EXPECT_FALSE(list->isOpen());
}
