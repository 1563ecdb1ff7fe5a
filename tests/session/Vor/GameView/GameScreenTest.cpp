// The game screen template as shipped: it loads without an error, its root switches the panels on
// (the HUD and the menu publish themselves, the menu hides again), the developer console copied
// into it goes at the end of the frame, and the places hold the pop-up, the log page and the
// puzzle host, each named by the screen's own references.

#include <gtest/gtest.h>

#include "engine/assets/SceneFiles.h"
#include "framework/Common/Nodes/BoardTypes.h"
#include "framework/Common/WidgetTypes.h"
#include "play/Views/MessageView/MessageTypes.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/MessageLog/MessageLogView.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "frontend/TitleScreen/TitleScreenTypes.h"
#include "puzzles/PuzzleTypes.h"
#include "session/Vor/GameView/GameViewTypes.h"
#include "session/Vor/GameView/UICommandLine.h"
#include "session/Vor/GameView/Vor_GameViewManager.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/GameView/Vor_UIController.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

// Builds the game screen from its shipped template and checks the result in two stages. Everything
// up to the console's removal is read straight after instantiation, before a frame has run, so it
// shows what the objects do while they are being created and switched on. The references held by
// the controller, the HUD and the menu are then compared with the objects found by path, which
// ties the wiring to the hierarchy. One frame is stepped at the end, because the console goes only
// then.
TEST(GameScreenTest, TheTemplateBuildsSwitchesItsPanelsOnAndDropsTheConsole) {
    vor_ui_test::UiWorld w;
    engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
    // The component types are registered before the template is built, so that the type names in
    // it can be resolved.
    Qor::Common::RegisterWidgetTypes();
    Qor::Common::RegisterBoardTypes();
    RegisterMessageTypes();
    Qor::Vor::RegisterPuzzleTypes();
    Qor::Vor::RegisterTitleScreenTypes();
    RegisterGameViewTypes();
    auto screen = engine::assets::Resources::TryLoad<engine::assets::Template>("Templates/GameView/GameScreen");
    ASSERT_TRUE(screen.ok()) << screen.error().message;
    auto made = engine::assets::InstantiateChecked(*screen.value());
    // The result can fail with an empty error list, when no root was made, so the message must not
    // read the first error unchecked.
    ASSERT_TRUE(made.ok()) << (made.errors.empty() ? "no root" : made.errors.front().ToString());
    engine::GameObject* root = made.root;
    EXPECT_EQ(root->tag(), "UIRoot");
    ASSERT_NE(root->GetComponent<Vor_UIController>(), nullptr);

    EXPECT_TRUE(Vor_GameViewManager::InstanceExists());
    EXPECT_TRUE(root->transform()->Find("HUD")->gameObject()->activeSelf());
    EXPECT_TRUE(root->transform()->Find("PhaseBanner")->gameObject()->activeSelf());
    ASSERT_NE(Vor_InGameMenuManager::Instance(), nullptr);
    // Inactive and yet published: the menu has to have been switched on once to set its instance
    // before hiding itself.
    EXPECT_FALSE(Vor_InGameMenuManager::Instance()->gameObject()->activeSelf());
    EXPECT_NE(root->transform()->Find("DrawersPlace"), nullptr);
    auto* hud = root->transform()->Find("HUD")->GetComponent<Vor_GameViewManager>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->_inGameOptionsManager);
    // Comparing the parent shows that the reference points to the copy inside this screen's place.
    EXPECT_EQ(hud->_inGameOptionsManager->transform()->parent(), root->transform()->Find("OptionsMenuPlace"));

    auto* controller = root->GetComponent<Vor_UIController>();
    ASSERT_TRUE(controller->MessagePopup);
    EXPECT_EQ(controller->MessagePopup->transform()->parent(), root->transform()->Find("MessagePopupPlace"));
    auto* messages = root->transform()->Find("MessagePopupPlace")->GetComponent<MessageViewManager>();
    ASSERT_NE(messages, nullptr);
    // The manager and the controller hold separate references, which have to name the same pop-up;
    // otherwise one would show messages on an object the other does not know.
    EXPECT_EQ(messages->_messagePopup.get(), controller->MessagePopup.get());
    ASSERT_TRUE(controller->PuzzleView);
    EXPECT_EQ(controller->PuzzleView->transform()->parent(), root->transform()->Find("PuzzleViewPlace"));
    ASSERT_TRUE(Vor_InGameMenuManager::Instance()->MessageLog);
    EXPECT_EQ(Vor_InGameMenuManager::Instance()->MessageLog->transform()->parent(),
              root->transform()->Find("InGameMenu/Window/MessageLogPlace"));

    // Checked before the step as well as after it, since a console missing from the template would
    // make the later check pass for the wrong reason.
    ASSERT_NE(root->transform()->Find("Panel_DeveloperConsole"), nullptr);
    w.Step();
    EXPECT_EQ(root->transform()->Find("Panel_DeveloperConsole"), nullptr);
    EXPECT_FALSE(UICommandLine::IsOpen());
}

}  // namespace
