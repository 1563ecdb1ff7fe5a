// A message placed at a board position: the board camera first moves (over 1 s) so that the
// position shows behind the porthole's icon, and only then does the pop-up appear and take taps.

#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "framework/Common/Camera/CameraController.h"
#include "tests/play/Vor/Messages/PopupWorld.h"

namespace msgtest {
namespace {

constexpr const char* kCameraRig = R"({"objects": [
  {"name": "CameraRig", "children": [
    {"name": "CameraParent", "children": [
      {"name": "Board Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographicSize": 3}]}]},
    {"name": "ZoomIn", "transform": {"position": [0, 0, 0]}},
    {"name": "ZoomOut", "transform": {"position": [0, 0, -5], "scale": [2, 2, 1]}}]},
  {"name": "Rig", "components": [{"type": "CameraController", "_focusPoint": "CameraRig",
    "_cameraParent": "CameraRig/CameraParent", "_zoomInMax": "CameraRig/ZoomIn", "_zoomOutMax": "CameraRig/ZoomOut",
    "ZoomScale": 1}]}
]})";

class PopupCameraTest : public PopupWorld {
protected:
    PopupCameraTest() {
        // The rig replaces the game screen's plain camera as the board camera.
        engine::GameObject::Find("Main Camera")->SetActive(false);
        auto file = engine::assets::SceneFile::FromText(kCameraRig, "Rig.scene.json");
        EXPECT_TRUE(file.ok());
        EXPECT_TRUE(engine::assets::BuildSceneObjects(*file.value()).empty());
        host.Step();
    }
};

TEST_F(PopupCameraTest, TheCameraBringsTheNodeBehindTheIconBeforeThePopupAppears) {
    const glm::vec3 node{2.0f, 1.0f, 0.0f};
    int answers = 0;
    MessageViewManager::ShowNormal(LocalizationPacket("MSG_PLAIN"), Qor::Common::PopupStyle(),
                                   {true, Qor::Common::PopupPlacement::PopupCenterOn::Porthole, node},
                                   [&answers] { ++answers; });
    Seconds(0.5);
    EXPECT_TRUE(Qor::Common::CameraController::IsCameraMoving());
    EXPECT_FLOAT_EQ(popup->_tweenAlpha->tweenFactor(), 0.0f);
    Tap(buttons->_buttonNext.get());
    Seconds(0.9);  // the move is over and the pop-up has appeared
    EXPECT_FALSE(Qor::Common::CameraController::IsCameraMoving());
    EXPECT_GT(popup->_tweenAlpha->tweenFactor(), 0.0f);
    EXPECT_EQ(answers, 0);

    engine::Camera* board = engine::Camera::main();
    engine::Camera* ui = engine::GameObject::Find("UI Root")->GetComponent<engine::ui::UIRoot>()->camera();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(ui, nullptr);
    const glm::vec3 nodeOnScreen = board->WorldToViewportPoint(node);
    const glm::vec3 iconOnScreen = ui->WorldToViewportPoint(popup->_spriteIconInside->transform()->position());
    EXPECT_NEAR(nodeOnScreen.x, iconOnScreen.x, 0.01f);
    EXPECT_NEAR(nodeOnScreen.y, iconOnScreen.y, 0.01f);

    Seconds(0.6);
    Tap(buttons->_buttonNext.get());
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace msgtest
