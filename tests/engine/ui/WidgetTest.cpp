/*
 * Drives toggles, text fields, sliders and popup lists as a user would and checks their values,
 * their visuals and how often their callbacks ran. A test builds its widgets in a UiWorld, posts
 * mouse, key or text events through it, and lets frames pass so that the widgets receive them.
 * Click, Key and Text step the frames themselves; the bare mouse calls and Post need a Step
 * afterwards. Values set from code are checked beside those set by input, since some setters
 * notify and others must stay silent.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SharedAsset.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

// Turns an offset from the root's centre into screen pixels. It holds for the default UiWorld,
// where window and reference are both 1280 x 720: the centre is (640, 360) and one unit is one
// pixel, so {51, 0} becomes (691, 360).
glm::vec2 At(glm::vec2 local) { return local + glm::vec2(640, 360); }

// Builds a toggle with a checkmark sprite as its child. The mark switches without a fade, so its
// alpha can be checked after a single frame. The counter is captured by reference and counts in
// the caller's variable.
UIToggle* MakeToggle(UiWorld& w, glm::vec2 at, int group, int& changes) {
    auto* go = w.Child("toggle", {40, 40}, at);
    go->AddComponent<UISprite>();
    auto* check = w.Child("check", {30, 30}, {0, 0}, go);
    auto* mark = check->AddComponent<UISprite>();
    auto* t = go->AddComponent<UIToggle>();
    t->group = group;
    t->activeSprite = mark;
    t->instantTween = true;
    t->onChange.Add([&changes] { ++changes; });
    return t;
}

}  // namespace

TEST(WidgetTest, ToggleGroupsAndSetWithoutNotify) {
    UiWorld w;
    int changes[3] = {};
    UIToggle* t[3];
    // The toggles sit at x = -100, 0 and 100 and are 40 wide, so they don't overlap and a click at
    // the centre hits t[1].
    for (int i = 0; i < 3; ++i) t[i] = MakeToggle(w, {-100.0f + 100.0f * i, 0}, 1, changes[i]);
    // Setting silently skips the callback, yet the checkmark still has to follow.
    t[0]->SetWithoutNotify(true);
    w.Step();
    EXPECT_EQ(changes[0], 0);
    EXPECT_FLOAT_EQ(t[0]->activeSprite->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(t[1]->activeSprite->alpha(), 0.0f);
    w.Click(At({0, 0}));
    EXPECT_TRUE(t[1]->value());
    EXPECT_FALSE(t[0]->value());
    EXPECT_EQ(changes[0], 1);  // switched off by the group
    EXPECT_EQ(changes[1], 1);
    EXPECT_EQ(UIToggle::GetActiveToggle(1), t[1]);
    w.Click(At({0, 0}));  // the group must keep one on
    EXPECT_TRUE(t[1]->value());
    EXPECT_EQ(changes[1], 1);
    // With this set, the same click that was refused above switches the last toggle off and leaves
    // the group without an active one.
    t[1]->optionCanBeNone = true;
    w.Click(At({0, 0}));
    EXPECT_FALSE(t[1]->value());
    EXPECT_EQ(UIToggle::GetActiveToggle(1), nullptr);
}

TEST(WidgetTest, PasswordFieldEditsHidesAndNeverCopies) {
    UiWorld w;
    auto* go = w.Child("field", {300, 40});
    go->AddComponent<UISprite>();
    auto* labelGo = w.Child("text", {280, 30}, {0, 0}, go);
    auto* label = labelGo->AddComponent<UILabel>();
    label->setOverflow(LabelOverflow::ClampContent);
    auto* input = go->AddComponent<UIInput>();
    input->label = label;
    input->inputType = InputType::Password;
    // The placeholder is shown while the field is empty and must stay readable: stars are for the
    // value, even though this is a password field.
    input->defaultText = "Password";
    int changes = 0, submits = 0, ends = 0;
    input->onChange.Add([&] { ++changes; });
    input->onSubmit.Add([&] { ++submits; });
    input->onEndEdit.Add([&] { ++ends; });
    w.Step();
    EXPECT_EQ(label->text(), "Password");
    w.Click(At({0, 0}));
    EXPECT_TRUE(input->isSelected());
    // Arrives as one text event, so the four characters count as one change.
    w.Text("sécr");
    EXPECT_EQ(input->value(), "sécr");
    EXPECT_EQ(label->text(), "****");  // one star a character, not a byte
    EXPECT_EQ(changes, 1);
    w.Key(KeyCode::Backspace);
    EXPECT_EQ(input->value(), "séc");
    // A marker in the clipboard: if the copy below went through, it would be overwritten.
    Application::setClipboard("untouched");
    input->setValue("secret");
    w.Step();
    // Control is posted by hand because Key also releases its key, and Control must stay down
    // across both A and C. Select all comes first so that there is a selection to copy.
    w.input().Post(engine::KeyEvent{KeyCode::LeftControl, true});
    w.Key(KeyCode::A);
    w.Key(KeyCode::C);
    w.input().Post(engine::KeyEvent{KeyCode::LeftControl, false});
    w.Step();
    EXPECT_EQ(Application::clipboard(), "untouched");
    // Return submits and keeps the focus. The end of the edit is counted after the click below,
    // and Return and click together may add just one.
    w.Key(KeyCode::Return);
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(input->isSelected());
    w.Click(At({500, 300}));  // elsewhere: the edit ends
    EXPECT_FALSE(input->isSelected());
    EXPECT_EQ(ends, 1);
}

TEST(WidgetTest, PasswordDisplaySwitchesAndCaretGoesToTheEnd) {
    UiWorld w;
    auto* go = w.Child("field", {300, 40});
    auto* label = w.Child("text", {280, 30}, {0, 0}, go)->AddComponent<UILabel>();
    auto* input = go->AddComponent<UIInput>();
    input->label = label;
    input->inputType = InputType::Password;
    input->setValue("abc");
    w.Step();
    EXPECT_EQ(label->text(), "***");
    input->setInputType(InputType::Standard);
    EXPECT_EQ(label->text(), "abc");  // redrawn at once, not at the next change
    input->setInputType(InputType::Password);
    EXPECT_EQ(label->text(), "***");

    input->setSelected(true);  // selects all on focus
    EXPECT_EQ(input->selectionAnchor(), 0u);
    // False means the selection is not extended: the anchor moves to 3 along with the caret.
    // Otherwise all three letters would stay selected and the "d" would replace them.
    input->MoveTextEnd(false);
    EXPECT_EQ(input->caret(), 3u);
    EXPECT_EQ(input->selectionAnchor(), 3u);
    w.Text("d");  // typed at the end, nothing replaced
    EXPECT_EQ(input->value(), "abcd");
}

TEST(WidgetTest, InputContentTypesAndLimit) {
    UiWorld w;
    auto* go = w.Child("field", {300, 40});
    auto* label = w.Child("text", {280, 30}, {0, 0}, go)->AddComponent<UILabel>();
    auto* input = go->AddComponent<UIInput>();
    input->label = label;
    struct Case {
        InputValidation type;
        const char* typed;
        const char* value;
    };
    // What each filter does to the text: a minus counts only in front, a second decimal point or @
    // is dropped, a user name is lowercased and loses its space, and a name gets capitals at word
    // starts and single spaces, while the letter after an apostrophe stays small.
    const Case cases[] = {
        {InputValidation::Integer, "-12a-3", "-123"},
        {InputValidation::Float, "1.2.5", "1.25"},
        {InputValidation::Alphanumeric, "a b_c9", "abc9"},
        {InputValidation::Username, "Jo Smith_1", "josmith_1"},
        {InputValidation::Name, "jOHN  o'neil", "John O'neil"},
        {InputValidation::Email, "a@b@c.d e", "a@bc.de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the value, because the filter works on the text as it comes in.
        input->validation = c.type;
        input->setValue(c.typed);
        EXPECT_EQ(input->value(), c.value);
    }
    input->validation = InputValidation::None;
    input->characterLimit = 3;
    input->setValue("abcdef");
    EXPECT_EQ(input->value(), "abc");
}

TEST(WidgetTest, SliderWithWholeNumbers) {
    UiWorld w;
    auto* go = w.Child("slider", {200, 20});
    go->AddComponent<UISprite>();
    auto* fill = w.Child("fill", {200, 20}, {0, 0}, go)->AddComponent<UISprite>();
    auto* s = go->AddComponent<UISlider>();
    s->foreground = fill;
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    int changes = 0;
    s->onChange.Add([&] { ++changes; });
    // Rounds to 3, and 3 of 10 on a 200-wide slider makes the fill 60 wide.
    s->setValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
    EXPECT_NEAR(fill->width(), 60.0f, 0.01f);  // the fill stretched to the value
    w.Step();
    w.Click(At({51, 0}));  // 75.5 % of the way: 7.55, whole: 8
    EXPECT_FLOAT_EQ(s->value(), 8.0f);
    // One change from setValue and one from the click: its press and release at the same point do
    // not count twice.
    EXPECT_EQ(changes, 2);
    s->SetValueWithoutNotify(1);
    EXPECT_EQ(changes, 2);
}

TEST(WidgetTest, PopupListOpensChoosesAndCloses) {
    UiWorld w;
    auto* go = w.Child("popup", {160, 28}, {0, 100});
    go->AddComponent<UISprite>();
    auto* list = go->AddComponent<UIPopupList>();
    // The sheet comes from the test data folder, which UiWorld's constructor makes the resource
    // root, so the world has to exist first.
    list->setAtlas(ShareAsset(assets::Resources::Load<SpriteSheet>("Sheets/Ui")));
    list->backgroundSprite = "Panel";
    list->highlightSprite = "Highlight";
    // Without animation the list is open or gone by the frames checked below.
    list->isAnimated = false;
    list->position = PopupPosition::Below;
    list->AddItem("Low", 1);
    list->AddItem("High", 2);
    int changes = 0;
    list->onChange.Add([&] { ++changes; });
    list->setValue(std::nullopt);  // nothing: no callbacks
    EXPECT_EQ(changes, 0);
    w.Step();  // the first frame picks the first item
    EXPECT_EQ(list->value(), "Low");
    EXPECT_EQ(changes, 1);

    w.Click(At({0, 100}));
    ASSERT_TRUE(list->isOpen());
    const auto labels = list->labels();
    ASSERT_EQ(labels.size(), 2u);
    // The list places its own item labels, so the pointer position is taken from the centre of the
    // second one instead of being written down as a number.
    const glm::vec2 high = w.root()->LocalToScreen(glm::vec2(labels[1]->rectTransform()->WorldPoint({0.5f, 0.5f})));
    w.MouseMove(high);
    // Press and release are posted separately, unlike Click, to look at the state between them:
    // the value has already changed while the list is still open.
    w.MouseDown(high);
    w.Step();
    EXPECT_EQ(list->value(), "High");  // chosen on the press
    EXPECT_EQ(std::any_cast<int>(list->data()), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(list->isOpen());
    w.MouseUp(high);
    w.Step();
    EXPECT_FALSE(list->isOpen());  // closed by the click

    // Clicking the control while open closes it; a press elsewhere does too.
    w.Click(At({0, 100}));
    ASSERT_TRUE(list->isOpen());
    w.Click(At({0, 100}));
    EXPECT_FALSE(list->isOpen());
    w.Click(At({0, 100}));
    ASSERT_TRUE(list->isOpen());
    w.Click(At({-500, -300}));
    w.Step();
    EXPECT_FALSE(list->isOpen());
}

TEST(WidgetTest, AWidgetOutlivesItsDestroyedRect) {
    UiWorld w;
    auto* go = w.Child("label", {100, 20}, {0, 0});
    auto* sprite = go->AddComponent<UISprite>();
    ASSERT_NE(sprite->rectTransform(), nullptr);
    // Destroyed at once, not at the end of a frame, so the very next call must already return null
    // and the width must fall back to 0.
    DestroyImmediate(sprite->rectTransform());
    EXPECT_EQ(sprite->rectTransform(), nullptr);
    EXPECT_EQ(sprite->width(), 0.0f);
    w.Step(2);  // layout and drawing skip it instead of reading freed memory
}
