// Nodes and highlights on the test board: nodes start hidden and unclickable, reveal and hide
// with fades (child renderers follow when the fade ends), return their highlight when hidden,
// and a scripted tap on a node reaches its machine as an event.

#include "BoardWorld.h"

#include "engine/fsm/Machine.h"
#include "engine/render/Collider.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Common/Nodes/HighlightPool.h"
#include "framework/Common/Serialization/FsmSerializer.h"

namespace Qor::Tests {
namespace {

using Common::GameViewHighlight;
using Common::HighlightPool;

// Every test starts from a freshly loaded board, with its nodes still hidden.
class BoardNodes : public BoardWorld {
protected:
    void SetUp() override { LoadBoard(); }

    static engine::SpriteRenderer* Renderer(Common::Node* n) { return n->GetComponent<engine::SpriteRenderer>(); }
    // The child renderer that must follow its node's visibility. The lookup is not checked, so it
    // may be used only on nodes that have a Marker child.
    static engine::SpriteRenderer* Marker(Common::Node* n) {
        return n->transform()->Find("Marker")->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    // Asks the pool for a highlight and sets it up as a game would: the callback stores it on the
    // node and sorts it one below the node's sprite. The callback runs before HighlightNode
    // returns, so the local result can be handed back at once. It stays null when the pool has
    // none free.
    GameViewHighlight* Highlight(Common::Node* node) {
        GameViewHighlight* got = nullptr;
        HighlightPool::HighlightNode(node, 0.0f, false, [&](GameViewHighlight* h) {
            got = h;
            node->Highlight = h;
            h->InitializeHighlight(node->NodeSprite(), engine::Color(0.2f, 0.75f, 0.2f, 1));
            h->SetSortingLayer(node->SortingLayerName(), node->SortingOrder() - 1);
        });
        return got;
    }
};

TEST_F(BoardNodes, StartHiddenAndUnclickableWithAFlatColliderAndASerializer) {
    for (const char* name : {"Search1", "Explore1", "Item1"}) {
        BoardTestNode* node = NodeAt(name);
        ASSERT_TRUE(node) << name;
        EXPECT_FALSE(node->IsVisible());
        EXPECT_FALSE(Renderer(node)->enabled());
        auto* box = node->GetComponent<engine::BoxCollider>();
        EXPECT_FALSE(box->enabled());
        EXPECT_FLOAT_EQ(box->size().z, 0.01f) << "depth flattened, width and height kept";
        EXPECT_FLOAT_EQ(box->size().x, 0.5f);
        EXPECT_TRUE(node->GetComponent<Common::FsmSerializer>());
    }
    for (const char* name : {"Hall", "Garden"}) EXPECT_FALSE(TileAt(name)->IsVisible());
    // The pool holds exactly three highlights, one for each node tested here. The test that
    // exhausts the pool depends on this number.
    engine::GameObject* pool = Find("Pool Parent: Qor.Common.GameViewHighlight");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->transform()->childCount(), 3);
}

TEST_F(BoardNodes, AnImageReferenceBecomesTheNodesSpriteWhenItHasAPath) {
    BoardTestNode* node = NodeAt("Search1");
    const engine::SpritePtr before = Renderer(node)->sprite();
    RuntimeAsset<engine::Sprite> none;
    // A null reference and a reference without a path are both accepted and leave the sprite
    // alone.
    node->InitializeImage(nullptr);
    node->InitializeImage(&none);
    EXPECT_EQ(Renderer(node)->sprite(), before) << "no image, no change";
    RuntimeAsset<engine::Sprite> tile("Assets/Resources/Textures/Tile.png");
    node->InitializeImage(&tile);
    ASSERT_TRUE(Renderer(node)->sprite());
    EXPECT_NE(Renderer(node)->sprite(), before);
    EXPECT_EQ(Renderer(node)->sprite()->texture()->width(), 64);
    tile.Unload();  // the renderer keeps what it shows
    EXPECT_EQ(Renderer(node)->sprite()->texture()->width(), 64);
}

TEST_F(BoardNodes, ARevealFadesInAndShowsTheChildRenderersWhenTheFadeEnds) {
    BoardTestNode* node = NodeAt("Search1");
    // The state changes at once while the look follows. Visibility, the reveal hook and the
    // collider are on right after the call, but alpha starts at 0. It is between 0.1 and 0.9 after
    // 0.2 s and full by 0.6 s, and only then does the marker show.
    node->Reveal(true);
    EXPECT_TRUE(node->IsVisible());
    EXPECT_TRUE(node->HasBeenRevealed());
    EXPECT_EQ(node->reveals, 1);
    EXPECT_TRUE(Renderer(node)->enabled());
    EXPECT_FLOAT_EQ(Renderer(node)->color().a, 0.0f);
    EXPECT_FALSE(Marker(node)->enabled());
    EXPECT_TRUE(node->GetComponent<engine::BoxCollider>()->enabled());
    host->headless().StepSeconds(0.2);
    EXPECT_GT(Renderer(node)->color().a, 0.1f);
    EXPECT_LT(Renderer(node)->color().a, 0.9f);
    EXPECT_FALSE(Marker(node)->enabled());
    host->headless().StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Renderer(node)->color().a, 1.0f);
    EXPECT_TRUE(Marker(node)->enabled());

    // The mirror image: the node stops being visible and clickable immediately, while its renderer
    // stays enabled until the fade-out is over.
    node->Hide();
    EXPECT_FALSE(node->IsVisible());
    EXPECT_FALSE(node->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(Renderer(node)->enabled()) << "still fading out";
    host->headless().StepSeconds(0.6);
    EXPECT_FALSE(Renderer(node)->enabled());
    EXPECT_FALSE(Marker(node)->enabled());
    EXPECT_TRUE(node->HasBeenRevealed()) << "a hide never clears it";
}

TEST_F(BoardNodes, ARevealWithoutFadeIsOpaqueAtOnceWithItsChildren) {
    BoardTestNode* node = NodeAt("Item1");
    // The first argument asks for a fade, the second for the notification. With both false the
    // reveal counter stays at 0, where the faded reveal in the test above brought it to 1.
    node->Reveal(false, false);
    EXPECT_EQ(node->reveals, 0) << "no notification asked";
    EXPECT_FLOAT_EQ(Renderer(node)->color().a, 1.0f);
    EXPECT_TRUE(Marker(node)->enabled());
    node->Hide(false);
    EXPECT_FALSE(Renderer(node)->enabled());
    EXPECT_FALSE(Marker(node)->enabled());
}

TEST_F(BoardNodes, HidingAHighlightedNodeReturnsItsHighlightWithOrWithoutAFade) {
    // Both ways of hiding go through the same checks; the trace tells which one failed.
    for (bool fade : {true, false}) {
        SCOPED_TRACE(fade);
        BoardTestNode* node = NodeAt("Explore1");
        node->Reveal(false, false);
        GameViewHighlight* h = Highlight(node);
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->InUse());
        EXPECT_EQ(h->transform()->position(), node->transform()->position());
        // 32 pixels plus 8 of border on each axis.
        EXPECT_FLOAT_EQ(h->transform()->localScale().x, 40.0f / 32.0f);
        // The helper sorts the highlight one below its node, so 9 means the node itself is at 10.
        EXPECT_EQ(h->HighlightRenderer->sortingOrder(), 9);
        node->Hide(fade);
        // The node lets go of its highlight at once, though the highlight is still fading. It
        // counts as free, with its sprite and order reset, only after that fade, so time is
        // stepped before the next checks.
        EXPECT_FALSE(node->Highlight);
        host->headless().StepSeconds(0.5);
        EXPECT_FALSE(h->InUse());
        EXPECT_FALSE(h->HighlightRenderer->sprite()) << "reset after its fade-out";
        EXPECT_EQ(h->HighlightRenderer->sortingOrder(), 0);
    }
}

TEST_F(BoardNodes, TheHighlightPoolNeverHandsOutAHighlightInUse) {
    // Three highlights for three nodes; a fourth request finds none free and gets nothing
    // instead of taking one from under a node.
    GameViewHighlight* a = Highlight(NodeAt("Search1"));
    GameViewHighlight* b = Highlight(NodeAt("Explore1"));
    GameViewHighlight* c = Highlight(NodeAt("Item1"));
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    // Cleared so that the message found below can only come from the fourth request.
    host->log().Clear();
    EXPECT_FALSE(Highlight(NodeAt("Search1")));
    EXPECT_TRUE(host->log().Contains("Every pool instance is in use"));
    // Once one is given back it is handed out again.
    HighlightPool::ClearHighlight(b, nullptr);
    // A returned highlight becomes free only when its fade-out has ended. As the other two are
    // still in use, the next request must get b.
    host->headless().StepSeconds(0.5);
    EXPECT_EQ(Highlight(NodeAt("Explore1")), b);
}

TEST_F(BoardNodes, AfterClearHighlightsNoNodeKeepsAHighlightAndNoneIsShared) {
    Common::Node* search = NodeAt("Search1");
    ASSERT_TRUE(Highlight(search));
    ASSERT_TRUE(Highlight(NodeAt("Explore1")));
    HighlightPool::ClearHighlights();
    EXPECT_FALSE(search->Highlight);
    EXPECT_FALSE(NodeAt("Explore1")->Highlight);
    // No time is stepped after the clear. Two of the three highlights were in use, so serving two
    // new requests means at least one of those is handed out again, and it must not turn up on its
    // former node, Search1.
    GameViewHighlight* a = Highlight(NodeAt("Item1"));
    GameViewHighlight* b = Highlight(NodeAt("Explore1"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_FALSE(search->Highlight);
}

TEST_F(BoardNodes, AScriptedTapOnANodeReachesItsMachineAsAnEvent) {
    RevealAllTiles();
    BoardTestNode* node = NodeAt("Search1");
    node->Reveal(false, false);
    engine::fsm::Machine& machine = node->Fsm()->machine();
    ASSERT_EQ(machine.activeStateName(), "Idle");
    const glm::vec2 at = ScriptPoint(node->transform()->position());
    // Builds one script line of the form "0 tap x y". The node's world position is first turned
    // into the coordinates the script uses.
    host->PlayScript("0 tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    host->Step(4);
    EXPECT_EQ(node->clicks, 1);
    EXPECT_EQ(machine.activeStateName(), "Clicked");
    EXPECT_EQ(NodeAt("Item1")->clicks, 0) << "the hidden node next to it is not hit";
}

// Raises one guard at a time and lowers it before the next, so that each has to stop the tap
// alone. The untouched click count and the Idle state are then checked for all three together.
TEST_F(BoardNodes, TapsAreHeldBackWhileTheCameraMovesOrAGuardHolds) {
    RevealAllTiles();
    BoardTestNode* node = NodeAt("Explore1");
    node->Reveal(false, false);
    // Works out the point anew on each call, because the camera move further down changes where
    // the node is on the screen.
    const auto tap = [&] {
        const glm::vec2 at = ScriptPoint(node->transform()->position());
        host->PlayScript("0 tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        host->Step(3);
    };
    guards.message = true;
    tap();
    guards.message = false;
    guards.puzzle = true;
    tap();
    guards.puzzle = false;
    guards.delay = 0.5f;
    tap();
    guards.delay = 0.0f;
    EXPECT_EQ(node->clicks, 0);
    EXPECT_EQ(node->Fsm()->machine().activeStateName(), "Idle");

    Common::CameraController::MoveCameraTo(node->transform()->position(), 1.0f);
    guards.delay = 0.0f;  // the move's own delay is the game's; the camera holds taps by itself
    ASSERT_TRUE(Common::CameraController::IsCameraMoving());
    tap();
    EXPECT_EQ(node->clicks, 0);
    // Outlasts the 1.0 s move, so the camera is at rest again.
    host->headless().StepSeconds(1.2);
    ASSERT_FALSE(Common::CameraController::IsCameraMoving());
    guards.delay = 0.0f;
    tap();
    // The four taps held back earlier are dropped, not queued; otherwise the count would now be 5.
    EXPECT_EQ(node->clicks, 1);
}

}  // namespace
}  // namespace Qor::Tests
