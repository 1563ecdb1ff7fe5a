// Golden images: one screen drawn offscreen by SDL's software renderer and compared with the
// picture kept in golden/ (see tests/support/Golden.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiTestWorld.h"
#include "engine/assets/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/SharedAsset.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "tests/support/Golden.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

// Window size and reference size are both set to this, so one interface unit is one pixel in the
// picture.
constexpr glm::ivec2 kSize{480, 360};

SpriteSheetPtr Sheet() { return ShareAsset(assets::Resources::Load<SpriteSheet>("Sheets/Ui")); }

// Adds a nine-sliced sprite from the shared sheet to an object that exists already. The sprite
// takes its size from the rectangle the object was made with.
UISprite* Sliced(GameObject* go, const char* sprite, Color color = Color::white()) {
    auto* s = go->AddComponent<UISprite>();
    s->setAtlas(Sheet());
    s->setSpriteName(sprite);
    s->setType(SpriteType::Sliced);
    s->setColor(color);
    return s;
}

// Makes a label as a child of the parent, with its position given in the parent's space. Depth 5
// is above the 2 of the check mark, while the sliced sprites keep their default depth.
UILabel* Text(UiWorld& w, GameObject* parent, glm::vec2 size, glm::vec2 at, const std::string& text, int fontSize,
              LabelOverflow overflow, Color color = Color::black()) {
    auto* label = w.Child("label", size, at, parent)->AddComponent<UILabel>();
    label->setFontSize(fontSize);
    label->setOverflow(overflow);
    label->setText(text);
    label->setColor(color);
    label->setDepth(5);
    return label;
}

}  // namespace

// Builds the whole screen first, then steps, scrolls, presses and opens, and captures last.
// Whatever would run over time is switched off (the button's duration, the toggle's tween, the
// list's animation), so the picture does not depend on how far an animation got.
TEST(GoldenTest, OneScreenOfEveryKindOfWidget) {
    UiWorld w(kSize, kSize);
    vor_test::OffscreenRender screen(w.headless().world(), kSize);
    // Without a renderer there is nothing to capture, so the test stops here with the reason.
    ASSERT_TRUE(screen.render) << screen.error;
    // Stops early if the sheet did not load; otherwise the only sign would be a picture that
    // differs.
    ASSERT_NE(Sheet(), nullptr);

    GameObject* root = w.root()->gameObject();
    auto* bg = w.Child("background", {480, 360}, {0, 0});
    Sliced(bg, "Panel", Color(0.85f, 0.85f, 0.9f));

    // A wrapped label and a shrunk one.
    Text(w, root, {200, 80}, {-130, 130}, "The quick brown fox jumps over the lazy dog twice.", 16,
         LabelOverflow::ResizeHeight);
    Text(w, root, {200, 20}, {-130, 70}, "This sentence is far too long for its box", 16, LabelOverflow::ShrinkContent);
    // Both markup forms.
    Text(w, root, {220, 60}, {-120, 30}, "[b]Bold[/b], [C02020]red[-] and <i>italic</i> <color=#2050D0FF>blue</color> <size=22>big</size>", 16,
         LabelOverflow::ClampContent);

    // A nine-sliced button held down.
    auto* button = w.Child("button", {160, 48}, {120, 120});
    Sliced(button, "Button");
    auto* b = button->AddComponent<UIButton>();
    // With no transition time the pressed look is complete at once and not caught half way.
    b->duration = 0.0f;
    Text(w, button, {140, 30}, {0, 0}, "Pressed", 18, LabelOverflow::ClampContent)->setAlignment(TextAlignment::Center);

    // A toggle that is on.
    auto* toggle = w.Child("toggle", {24, 24}, {60, 60});
    Sliced(toggle, "Box", Color(0.2f, 0.2f, 0.3f));
    auto* check = w.Child("check", {16, 16}, {0, 0}, toggle);
    auto* mark = check->AddComponent<UISprite>();
    mark->setAtlas(Sheet());
    mark->setSpriteName("Check");
    mark->setDepth(2);
    auto* t = toggle->AddComponent<UIToggle>();
    t->activeSprite = mark;
    t->instantTween = true;
    // The check mark starts visible, and instantTween above spares it a fade.
    t->startsActive = true;
    Text(w, root, {120, 24}, {140, 60}, "Sound on", 16, LabelOverflow::ClampContent);

    // A password field.
    auto* field = w.Child("field", {200, 32}, {120, 10});
    Sliced(field, "Panel");
    // The label starts empty. The input fills it through its label pointer, one asterisk for each
    // of the six letters of "secret", which is checked before the capture.
    auto* fieldText = Text(w, field, {184, 24}, {0, 0}, "", 16, LabelOverflow::ClampContent);
    auto* input = field->AddComponent<UIInput>();
    input->label = fieldText;
    input->inputType = InputType::Password;
    input->setValue("secret");

    // A clipped scroll view, scrolled part way.
    auto* view = w.Child("view", {200, 90}, {-130, -90});
    Sliced(view, "Panel", Color(0.95f, 0.95f, 1.0f));
    view->AddComponent<UIPanel>()->setClipping(UIClipping::SoftClip);
    // The content is 150 tall in a view 90 tall. Centred at -30 its top is at 75 - 30 = 45, level
    // with the view's top edge, so 60 units hang out below to be scrolled.
    auto* content = w.Child("content", {200, 150}, {0, -30}, view);
    // Rows are 30 tall with centres at 60, 30, 0, -30 and -60, which fills the 150 units exactly.
    for (int i = 0; i < 5; ++i)
        Text(w, content, {180, 30}, {0, 60.0f - 30.0f * static_cast<float>(i)}, "Row " + std::to_string(i + 1), 18,
             LabelOverflow::ClampContent);
    auto* sv = view->AddComponent<UIScrollView>();
    sv->content = content->GetComponent<UIRect>();

    // A pop-up list, open.
    auto* popup = w.Child("popup", {160, 28}, {120, -60});
    Sliced(popup, "Button");
    auto* list = popup->AddComponent<UIPopupList>();
    list->setAtlas(Sheet());
    list->backgroundSprite = "Panel";
    list->highlightSprite = "Highlight";
    list->highlightColor = Color(0.4f, 0.6f, 1.0f, 0.8f);
    list->textColor = Color::black();
    list->isAnimated = false;
    list->position = PopupPosition::Below;
    for (const char* item : {"640 x 480", "800 x 600", "1024 x 768"}) list->AddItem(item, std::string(item));
    // This sets the list's selection; the label below is a separate object and gets the same words
    // by hand.
    list->setValue(std::string("800 x 600"));
    Text(w, popup, {140, 24}, {0, 0}, "800 x 600", 16, LabelOverflow::ClampContent);

    // One step with everything in place comes before the scroll position and the pointer act on
    // the screen.
    w.Step();
    sv->SetDragAmount(0, 0.4f);
    // Press and hold the button (a press without release), then open the list.
    w.MouseMove(w.root()->LocalToScreen({120, 120}));
    // The point is the button's centre in the root's units, turned into screen pixels. No release
    // follows, so the button is still held when the picture is taken.
    w.MouseDown(w.root()->LocalToScreen({120, 120}));
    w.Step();
    // The list is opened by a call and not by a click, since a click would take the mouse off the
    // held button.
    list->Show();
    w.Step(2);
    // The states are checked before the capture, so that a picture that differs points to the
    // drawing and not to a press or a list that never happened.
    ASSERT_EQ(b->state(), ButtonState::Pressed);
    ASSERT_TRUE(list->isOpen());
    EXPECT_EQ(fieldText->text(), "******");

    auto image = screen.render->Capture();
    ASSERT_TRUE(image) << image.error().message;
    vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / "Screen.png");
}
