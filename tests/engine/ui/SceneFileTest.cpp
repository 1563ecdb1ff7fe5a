/*
 * Loads a menu screen from a template file, instantiates it under the root and checks that the
 * file's contents work as live components: sprite, localized label, click binding and layout
 * group. The component type and the text table are put in place before the template is loaded and
 * instantiated.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

class ClickCounter final : public Behaviour {
public:
    // Makes Count reachable by name, which is how a binding in a file can call it.
    static void Describe(assets::TypeBuilder<ClickCounter>& t) { t.Method("Count", &ClickCounter::Count); }
    void Count() { ++clicks; }
    int clicks = 0;
};

}  // namespace

TEST(SceneFileTest, AScreenFromATemplateFileWorks) {
    UiWorld w;
    assets::Register<ClickCounter>("ClickCounter");
    Localization::Reset();
    ASSERT_TRUE(Localization::LoadCsv("KEY,English\nMENU_PLAY,Play\n", "menu.csv"));
    auto tpl = assets::Resources::TryLoad<assets::Template>("Screens/Menu");
    ASSERT_TRUE(tpl) << tpl.error().message;
    auto result = assets::InstantiateChecked(**tpl, w.root()->transform());
    // Reports the first error of the instantiation, or the lack of a root when there is none.
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "no root" : result.errors.front().ToString());
    GameObject* menu = result.root;
    w.Step();

    GameObject* play = menu->transform()->Find("Play")->gameObject();
    EXPECT_EQ(play->GetComponent<UISprite>()->type(), SpriteType::Sliced);
    ASSERT_NE(play->GetComponent<UISprite>()->sprite(), nullptr);
    auto* label = menu->transform()->Find("Play/Label")->GetComponent<UILabel>();
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->overflow(), LabelOverflow::ClampContent);
    EXPECT_NEAR(label->width(), 144.0f, 0.01f);  // anchored to the button's size less its insets

    // The file's click binding reaches the registered method.
    const glm::vec2 centre = w.root()->LocalToScreen({0, 150 - 45});
    // The click goes through the real pointer path at (0, 105) in the root's units, so it also
    // proves that the button is where the file puts it.
    w.Click(centre);
    EXPECT_EQ(menu->GetComponent<ClickCounter>()->clicks, 1);

    // The layout group from the file stacked its children.
    const UIRect* a = menu->transform()->Find("Options/A")->GetComponent<UIRect>();
    const UIRect* b = menu->transform()->Find("Options/B")->GetComponent<UIRect>();
    EXPECT_NEAR(a->height(), 30.0f, 0.01f);
    // The distance between the two pivots, which is more than A's height of 30, so the options do
    // not overlap.
    EXPECT_NEAR(a->localPosition().y - b->localPosition().y, 40.0f, 0.01f);
    // Removes the table from the shared state before other tests run.
    Localization::Reset();
}
