// A golden screenshot of the test board, drawn offscreen by SDL's software renderer: revealed
// tiles, nodes with their markers, and a highlight behind one node. Set VOR_UPDATE_GOLDEN=1 to
// write the picture anew after an intended change.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "BoardWorld.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "framework/Common/Nodes/HighlightPool.h"

namespace Qor::Tests {
namespace {

namespace fs = std::filesystem;

// Has no SetUp of its own: the test loads the board itself, once the window and renderer exist.
class BoardGolden : public BoardWorld {};

TEST_F(BoardGolden, TheTestBoardLooksAsItsGoldenPicture) {
    // The last argument 0 keeps a driver already chosen in the environment. This has to come
    // before the window is created, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = engine::Window::Create({.width = 320, .height = 240});
    ASSERT_TRUE(window) << window.error().message;
    engine::Screen::Install(window.value().get());
    auto backend = engine::SdlRenderer::Create(window.value()->sdl(), {.kind = engine::RendererKind::Software, .vsync = false});
    ASSERT_TRUE(backend) << backend.error().message;
    auto render = std::make_unique<engine::RenderSystem>(host->headless().world(), std::move(backend).value());

    auto scene = engine::SceneManager::LoadScene("Board");
    ASSERT_TRUE(scene) << scene.error().message;
    host->Step(1);
    // Garden stays unrevealed, so the picture also covers how a hidden tile looks.
    for (auto* tile : engine::FindObjectsOfType<Common::MapTile>(true))
        if (tile->Name() != "Garden") tile->Reveal(false, false);
    for (auto* node : engine::FindObjectsOfType<BoardTestNode>(true)) node->Reveal(false, false);
    BoardTestNode* search = engine::GameObject::Find("Map/Nodes/Search1")->GetComponent<BoardTestNode>();
    Common::HighlightPool::HighlightNode(search, 0, false, [search](Common::GameViewHighlight* h) {
        h->InitializeHighlight(search->NodeSprite(), engine::Color(0.2f, 0.75f, 0.2f, 1));
        // One order below the node's own puts the highlight behind its sprite.
        h->SetSortingLayer(search->SortingLayerName(), search->SortingOrder() - 1);
    });
    host->headless().StepSeconds(0.5);
    auto shot = render->Capture();
    ASSERT_TRUE(shot) << shot.error().message;

    const fs::path golden = fs::path(VOR_TEST_DATA) / "golden" / "board.png";
    const char* update = std::getenv("VOR_UPDATE_GOLDEN");
    // Writes the picture on request or when there is none. With the variable unset, a newly
    // written picture still fails the test, so it cannot be accepted unseen. With it set to 1 the
    // test goes on and compares the shot with the file just written.
    if ((update && std::string(update) == "1") || !fs::exists(golden)) {
        ASSERT_TRUE(engine::SavePng(shot.value(), golden));
        if (!update) FAIL() << "no golden picture yet: written to " << golden << "; check it and keep it";
    }
    std::ifstream in(golden, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto expected = engine::DecodeImage(bytes, golden.string());
    ASSERT_TRUE(expected) << expected.error().message;
    const engine::Image& got = shot.value();
    ASSERT_EQ(got.width, expected->width);
    ASSERT_EQ(got.height, expected->height);
    int differing = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const engine::Color32 a = got.At(x, y), b = expected->At(x, y);
            // Allows a difference of 2 in each colour channel: 100 against 102 passes, 100 against
            // 103 counts the pixel. Alpha is not compared.
            if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++differing;
        }
    EXPECT_EQ(differing, 0) << "pixels differing from " << golden;

    // The order matters: the render system refers to the world, so it goes before the teardown,
    // and Screen holds a raw pointer to the window, so it is cleared before the window is
    // destroyed at the end of the scope.
    render.reset();
    host->headless().world().lifecycle().Teardown();
    engine::Screen::Install(nullptr);
}

}  // namespace
}  // namespace Qor::Tests
