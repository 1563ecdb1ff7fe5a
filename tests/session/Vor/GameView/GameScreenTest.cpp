// The game screen template as shipped: it loads without an error, its root switches the panels on
// (the HUD and the menu publish themselves, the menu hides again), the developer console copied
// into it goes at the end of the frame, and the named places wait for the other screens.

#include <gtest/gtest.h>

#include "engine/assets/SceneFiles.h"
#include "framework/Common/WidgetTypes.h"
#include "session/Vor/GameView/GameViewTypes.h"
#include "session/Vor/GameView/UICommandLine.h"
#include "session/Vor/GameView/Vor_GameViewManager.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/GameView/Vor_UIController.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

TEST(GameScreenTest, TheTemplateBuildsSwitchesItsPanelsOnAndDropsTheConsole) {
    vor_ui_test::UiWorld w;
    engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
    Qor::Common::RegisterWidgetTypes();
    RegisterGameViewTypes();
    auto screen = engine::assets::Resources::TryLoad<engine::assets::Template>("Templates/GameView/GameScreen");
    ASSERT_TRUE(screen.ok()) << screen.error().message;
    auto made = engine::assets::InstantiateChecked(*screen.value());
    ASSERT_TRUE(made.ok()) << (made.errors.empty() ? "no root" : made.errors.front().ToString());
    engine::GameObject* root = made.root;
    EXPECT_EQ(root->tag(), "UIRoot");
    ASSERT_NE(root->GetComponent<Vor_UIController>(), nullptr);

    EXPECT_TRUE(Vor_GameViewManager::InstanceExists());
    EXPECT_TRUE(root->transform()->Find("HUD")->gameObject()->activeSelf());
    EXPECT_TRUE(root->transform()->Find("PhaseBanner")->gameObject()->activeSelf());
    ASSERT_NE(Vor_InGameMenuManager::Instance(), nullptr);
    EXPECT_FALSE(Vor_InGameMenuManager::Instance()->gameObject()->activeSelf());
    for (const char* place : {"DrawersPlace", "PuzzleViewPlace", "MessagePopupPlace", "OptionsMenuPlace",
                              "InGameMenu/Window/MessageLogPlace"})
        EXPECT_NE(root->transform()->Find(place), nullptr) << place;

    ASSERT_NE(root->transform()->Find("Panel_DeveloperConsole"), nullptr);
    w.Step();
    EXPECT_EQ(root->transform()->Find("Panel_DeveloperConsole"), nullptr);
    EXPECT_FALSE(UICommandLine::IsOpen());
}

}  // namespace
