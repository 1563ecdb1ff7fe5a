// Board input: the tap threshold, drags that pan within the revealed map, the wheel zoom, a board
// that takes no drag while nothing is revealed, and drags that a widget takes never reach it.

#include "../Nodes/BoardWorld.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Camera/MapBounds.h"

namespace Qor::Tests {
namespace {

using Common::CameraController;

// Feeds scripted pointer and wheel input to a loaded board in a 1000 by 600 window and checks what
// the camera or a node makes of it. The fixture passes this size to BoardWorld and loads the
// board; Drag composes a script line, the host plays it, and the frames stepped afterwards let it
// take effect. Results are read from the camera's focal point, its zoom, or a click counter. The
// pixel figures in the tests depend on this window size.
engine::testing::HeadlessHostOptions ThousandPixelsWide() {
    engine::testing::HeadlessHostOptions o;
    o.display.size = {1000, 600};
    return o;
}

class BoardInput : public BoardWorld {
protected:
    BoardInput() : BoardWorld(ThousandPixelsWide()) {}
    void SetUp() override { LoadBoard(); }
    // Builds one script line: Drag({500, 300}, {200, 300}) gives "0 drag 500.000000 300.000000
    // 200.000000 300.000000 10f".
    std::string Drag(glm::vec2 from, glm::vec2 to, const char* duration = "10f") {
        return "0 drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
               std::to_string(to.y) + " " + duration;
    }
};

TEST_F(BoardInput, ATapThatMovedLessThanAFiftiethOfTheScreenWidthClicks) {
    RevealAllTiles();
    BoardTestNode* node = NodeAt("Search1");
    node->Reveal(false, false);
    const glm::vec2 at = ScriptPoint(node->transform()->position());
    // A fiftieth of 1000 pixels is 20. The limit itself already counts as a drag, so 19 clicks and
    // 20 does not.
    const struct {
        float moved;
        int clicks;
    } cases[] = {{19.0f, 1}, {20.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        node->clicks = 0;
        // Undoes any pan from the previous case; the point in `at` was computed once and must
        // still lie over the node.
        CameraController::SnapCameraTo({0, 0, 0});
        host->PlayScript(Drag(at, at + glm::vec2(c.moved, 0), "1f"));
        host->Step(5);
        EXPECT_EQ(node->clicks, c.clicks);
    }
}

TEST_F(BoardInput, WithNoTileRevealedTheBoardIsNotDragged) {
    host->PlayScript(Drag({500, 300}, {200, 300}));
    host->Step(20);
    EXPECT_EQ(CameraController::FocalPoint()->position(), glm::vec3(0, 0, 0));
}

TEST_F(BoardInput, ADragPansTheBoardAndAPullBringsItBackInsideTheRevealedMap) {
    RevealAllTiles();
    host->PlayScript(Drag({500, 300}, {400, 300}));
    host->Step(15);
    // Loose limits: the test fixes the direction and rough size of the pan, not the exact
    // pixel-to-world ratio.
    const float panned = CameraController::FocalPoint()->position().x;
    EXPECT_GT(panned, 0.5f) << "dragging left moves the view right";
    EXPECT_LT(panned, 4.0f);

    // A long drag leaves the bounds; the spring brings the focus back onto a revealed tile.
    host->PlayScript(Drag({900, 300}, {100, 300}));
    // Time for the spring to work, since the pull back is gradual.
    host->headless().StepSeconds(6.0);
    const glm::vec3 p = CameraController::FocalPoint()->position();
    EXPECT_TRUE(Common::MapBounds::Contains(p)) << p.x << ", " << p.y;
}

TEST_F(BoardInput, OnlyWhatNoWidgetTakesFallsThroughToTheBoard) {
    RevealAllTiles();
    // An interface with a button over the middle of the window (350..650 by 200..400 window pixels).
    engine::GameObject* hud = engine::GameObject::Create("Hud");
    // One interface unit is one window pixel in this mode, so the 300 by 200 button covers exactly
    // the area the drags are aimed at.
    hud->AddComponent<engine::ui::UIRoot>()->setScaling(engine::ui::UIScaling::ConstantPixelSize);
    engine::GameObject* button = engine::GameObject::Create("Button", hud->transform());
    engine::ui::EnsureRect(button)->SetPointAnchored({0.5f, 0.5f}, {300, 200});
    button->AddComponent<engine::ui::UISprite>();
    int clicks = 0;
    button->AddComponent<engine::ui::UIButton>()->onClick.Add([&clicks] { ++clicks; });
    host->Step();
    // Starts and ends inside the button, so a release over the widget is no click either once the
    // pointer has dragged.
    host->PlayScript(Drag({600, 300}, {400, 300}));
    host->Step(15);
    EXPECT_EQ(CameraController::FocalPoint()->position(), glm::vec3(0, 0, 0)) << "the button keeps its drag";
    EXPECT_EQ(clicks, 0) << "and a drag never clicks";
    // At height 100 the whole path lies outside the button's 200..400 range.
    host->PlayScript(Drag({900, 100}, {700, 100}));
    host->Step(15);
    EXPECT_GT(CameraController::FocalPoint()->position().x, 0.5f) << "off the button the board pans";
}

TEST_F(BoardInput, TheWheelZoomsWithinItsRange) {
    RevealAllTiles();
    host->PlayScript("0 scroll 0 -3");
    host->Step(30);
    const float zoom = CameraController::ZoomPercentage();
    EXPECT_LT(zoom, 1.0f);
    EXPECT_GE(zoom, 0.0f);
    host->PlayScript("0 scroll 0 -100");
    host->Step(60);
    // Exact equality holds because the large scroll overshoots and the zoom is clamped to the end
    // of its range.
    EXPECT_EQ(CameraController::ZoomPercentage(), 0.0f);
    host->PlayScript("0 scroll 0 100");
    host->Step(60);
    EXPECT_EQ(CameraController::ZoomPercentage(), 1.0f);
}

}  // namespace
}  // namespace Qor::Tests
