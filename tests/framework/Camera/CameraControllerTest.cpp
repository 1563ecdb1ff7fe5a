// The board camera on the test board: moves (easing, the small-move wait, the input delay, a
// superseded move's callback, the exact end zoom), zoom limits, and the pull back onto the map.

#include <string>
#include <vector>

#include "../Nodes/BoardWorld.h"

#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Camera/MapBounds.h"
#include "framework/Common/Camera/SpringPositionNew.h"

namespace Qor::Tests {
namespace {

using Common::CameraController;
using Common::MapBounds;

// Exercises the camera's static interface, first with no controller in the scene, then on a loaded
// board. Moves and zooms are requested through CameraController, simulated time is stepped, and
// the result is read from the focal point, which carries the position, and from the camera parent,
// which carries the zoom. MapBounds supplies the area that ConstrainToBounds pulls the focus back
// to, and it depends on which tiles are visible, so those tests reveal the tiles first.
TEST(CameraControllerStatics, AreNeutralWithoutAController) {
    EXPECT_EQ(CameraController::ZoomPercentage(), 0.0f);
    EXPECT_FALSE(CameraController::FocalPoint());
    EXPECT_FALSE(CameraController::IsCameraMoving());
    EXPECT_FALSE(CameraController::ConstrainToBounds(true));
    CameraController::MoveCameraTo({1, 1, 0});
    CameraController::ForceZoom(0.5f);
    EXPECT_FALSE(MapBounds::Contains({0, 0, 0}));
    // Without bounds a point comes back unchanged instead of being clamped to an empty box.
    EXPECT_EQ(MapBounds::ClampToBounds({7, 8, 9}), glm::vec3(7, 8, 9));
}

class BoardCamera : public BoardWorld {
protected:
    void SetUp() override { LoadBoard(); }
    engine::Transform* Focus() { return CameraController::FocalPoint(); }
    engine::Transform* CameraParent() { return Find("CameraRig/CameraParent")->transform(); }
};

TEST_F(BoardCamera, ASmallMoveWaitsAFifthOfASecondAndStillAddsItsDuration) {
    int finished = 0;
    CameraController::MoveCameraTo({0.05f, 0, 0}, 1.5f, [&] { ++finished; });
    EXPECT_TRUE(CameraController::IsCameraMoving());
    // The input delay grows by the full 1.5 s requested, although the move itself is over after
    // 0.2 s.
    EXPECT_FLOAT_EQ(guards.delay, 1.5f);
    // The two steps bracket the 0.2 s wait: 0.15 s is before its end, 0.25 s after it.
    host->headless().StepSeconds(0.15);
    EXPECT_TRUE(CameraController::IsCameraMoving());
    EXPECT_EQ(Focus()->position(), glm::vec3(0, 0, 0)) << "no easing for a move this small";
    host->headless().StepSeconds(0.1);
    EXPECT_FALSE(CameraController::IsCameraMoving());
    EXPECT_EQ(Focus()->position(), glm::vec3(0.05f, 0, 0));
    EXPECT_EQ(finished, 1);
}

// The focus is already at the target, yet the short wait for small moves does not apply, because
// the zoom has to change over the whole second.
TEST_F(BoardCamera, AZoomOnlyMoveRunsInFullAndEndsExactlyOnTheRequestedZoom) {
    CameraController::MoveCameraTo({0, 0, 0}, 1.0f, 0.37f);
    host->headless().StepSeconds(0.5);
    EXPECT_TRUE(CameraController::IsCameraMoving());
    EXPECT_GT(CameraController::ZoomPercentage(), 0.37f);
    EXPECT_LT(CameraController::ZoomPercentage(), 1.0f);
    host->headless().StepSeconds(0.6);
    EXPECT_FALSE(CameraController::IsCameraMoving());
    // Compared exactly: the last step must set the requested zoom, not stop at a rounded blend
    // near it.
    EXPECT_EQ(CameraController::ZoomPercentage(), 0.37f);
    // The camera parent sits on the blend of the two markers: z from -5 (out) to 0 (in), scale 2 to 1.
    EXPECT_NEAR(CameraParent()->position().z, -5.0f * (1 - 0.37f), 1e-4f);
    // At zoom 0.37 the scale is 2 - 0.37 = 1.63, and the depth checked above is -5 * 0.63 = -3.15.
    EXPECT_NEAR(CameraParent()->localScale().x, 2.0f - 0.37f, 1e-4f);
}

TEST_F(BoardCamera, AMoveEasesToItsTarget) {
    CameraController::MoveCameraTo({2, 1, 0}, 1.0f);
    host->headless().StepSeconds(0.1);
    const float early = Focus()->position().x;
    host->headless().StepSeconds(0.4);
    const float middle = Focus()->position().x;
    EXPECT_GT(early, 0.0f);
    // A constant speed would have covered 0.2 of the 2 units after a tenth of the time.
    EXPECT_LT(early, 0.2f) << "eased in";
    EXPECT_NEAR(middle, 1.0f, 0.15f);
    host->headless().StepSeconds(0.6);
    EXPECT_EQ(Focus()->position(), glm::vec3(2, 1, 0));
}

TEST_F(BoardCamera, ASecondMoveReportsTheEndOfTheFirstOnceAtOnce) {
    int first = 0, second = 0;
    CameraController::MoveCameraTo({2, 0, 0}, 1.0f, [&] { ++first; });
    host->Step(5);
    CameraController::MoveCameraTo({-2, 0, 0}, 0.5f, [&] { ++second; });
    // No frame has run since the second request: the first callback is called inside that
    // MoveCameraTo, before it returns.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    host->headless().StepSeconds(0.7);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Focus()->position(), glm::vec3(-2, 0, 0));
    // 1.0 + 0.5: cutting the first move short gives none of its delay back.
    EXPECT_FLOAT_EQ(guards.delay, 1.5f) << "each move adds its duration";
}

TEST_F(BoardCamera, AMoveStartedByASupersededMovesCallbackIsReportedOnceAndOnlyTheLastRequestRuns) {
    // The first move's callback chains a move of its own; the request that superseded the first
    // comes after it and supersedes it in turn.
    std::vector<std::string> ends;
    CameraController::MoveCameraTo({2, 0, 0}, 1.0f, [&] {
        ends.push_back("first");
        CameraController::MoveCameraTo({0, 2, 0}, 1.0f, [&] { ends.push_back("chained"); });
    });
    host->Step(5);
    // This call runs the first callback, which starts the chained move while the call is still in
    // progress. On return the request finds that newer move, ends it too, and only then begins its
    // own. The order "first", "chained" follows, and both are reported before any frame.
    CameraController::MoveCameraTo({-2, 0, 0}, 0.5f, [&] { ends.push_back("last"); });
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "chained"}));
    host->headless().StepSeconds(0.3);
    EXPECT_EQ(ends.size(), 2u) << "the last move has not ended yet";
    // With the 0.3 s before, this outlasts the 0.5 s move and would also expose a chained move
    // still running.
    host->headless().StepSeconds(1.5);
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "chained", "last"}));
    EXPECT_EQ(Focus()->position(), glm::vec3(-2, 0, 0));
    EXPECT_FALSE(CameraController::IsCameraMoving());
}

TEST_F(BoardCamera, ZoomIsClampedToItsRange) {
    const struct {
        float asked, zoom;
    } cases[] = {{1.7f, 1.0f}, {-3.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        CameraController::ForceZoom(c.asked);
        EXPECT_EQ(CameraController::ZoomPercentage(), c.zoom) << c.asked;
    }
    CameraController::ForceZoom(1.0f);
    // Scroll adds to the zoom at once, with no frame needed: 1.0 - 0.5 = 0.5.
    CameraController::Scroll(-0.5f);
    EXPECT_FLOAT_EQ(CameraController::ZoomPercentage(), 0.5f);
}

TEST_F(BoardCamera, TheFocusIsPulledBackToTheNearestVisibleTile) {
    RevealAllTiles();
    // Tiles cover x -3..3 and y -2..2; the border of 1 makes the bounds -4..4 and -3..3.
    EXPECT_EQ(MapBounds::GetBounds().max(), glm::vec3(4, 3, 5));
    // Only x is outside; the bounds end at 4.
    CameraController::SnapCameraTo({9, 0.5f, 0});
    EXPECT_TRUE(CameraController::ConstrainToBounds(true));
    // The pull goes to a tile's position and not to the edge of the bounds, so x becomes 2 and not
    // 4.
    EXPECT_EQ(Focus()->position(), glm::vec3(2, 1, 0)) << "the Library tile, the first of a tie";
    EXPECT_FALSE(CameraController::ConstrainToBounds(true)) << "inside the bounds nothing moves";

    // Without the spring the pull is immediate; with it the focus springs back with strength 2.
    CameraController::SnapCameraTo({-9, -2.5f, 0});
    // True means that a pull was needed, here merely started; the position is checked after the
    // spring has had time to act.
    EXPECT_TRUE(CameraController::ConstrainToBounds(false));
    auto* spring = Focus()->gameObject()->GetComponent<Common::SpringPositionNew>();
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->strength, 2.0f);
    EXPECT_EQ(spring->target, glm::vec3(-2, -1, 0));
    host->headless().StepSeconds(4.0);
    // A spring closes in gradually, hence a tolerance where the immediate pull is compared
    // exactly.
    EXPECT_NEAR(Focus()->position().x, -2.0f, 0.3f);
    EXPECT_NEAR(Focus()->position().y, -1.0f, 0.3f);
}

TEST_F(BoardCamera, WithNoVisibleTileTheBoundsStayAsTheyWere) {
    RevealAllTiles();
    // Keeps a copy, so the later comparisons are not made against the live bounds.
    const engine::Bounds fitted = MapBounds::GetBounds();
    for (auto* tile : engine::FindObjectsOfType<Common::MapTile>(true))
        tile->GetComponent<engine::Renderer>()->setEnabled(false);
    MapBounds::UpdateBoundsToVisibleTiles();
    EXPECT_EQ(MapBounds::GetBounds().min(), fitted.min());
    EXPECT_EQ(MapBounds::GetBounds().max(), fitted.max());
    MapBounds::UpdateBounds(5, 5, -5, -5);
    EXPECT_EQ(MapBounds::GetBounds().max(), fitted.max()) << "an empty range keeps the last bounds";
    // No visible tile to pull to: the focus is clamped into the bounds.
    CameraController::SnapCameraTo({20, 0, 0});
    EXPECT_TRUE(CameraController::ConstrainToBounds(true));
    // The fallback goes to the edge: x 20 becomes 4, and y, already inside, is kept.
    EXPECT_EQ(Focus()->position(), glm::vec3(4, 0, 0));
}

}  // namespace
}  // namespace Qor::Tests
