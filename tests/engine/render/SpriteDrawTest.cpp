// Sprites drawn by SDL's software renderer into an offscreen window, read back pixel by pixel:
// sorting layers and orders, culling masks, flips, alpha, nine-slice borders, screenshots.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// Renders real pixels with SDL's software renderer and compares them with colours worked out by
// hand. The fixture builds window, renderer, render system and camera in that order, scaled so
// that one world unit covers one pixel. A test then places sprites, calls Draw to capture a frame
// and looks up points through Pixel, which counts from the centre with y upwards. Drawing is
// opaque and unfiltered in nearly all tests, so colours can be compared exactly; kGrey is the
// camera's background and means that nothing was drawn there.
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kGrey{40, 40, 40, 255};

class SpriteDraw : public ::testing::Test {
protected:
    // Fatal assertions leave this method early and gtest then skips the test body, so a test never
    // runs with a missing window or renderer.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto w = Window::Create({.width = 64, .height = 64});
        ASSERT_TRUE(w) << w.error().message;
        // Ownership moves into the fixture, because Screen and the renderer created next both use
        // this window for the whole test.
        window_ = std::move(w).value();
        Screen::Install(window_.get());
        auto backend = SdlRenderer::Create(window_->sdl(), {.kind = RendererKind::Software, .vsync = false});
        ASSERT_TRUE(backend) << backend.error().message;
        render_ = std::make_unique<RenderSystem>(headless_.world(), std::move(backend).value());
        // The position in this list decides the drawing order, from Background at the bottom to
        // Front on top. Square relies on these names being present.
        ASSERT_TRUE(SortingLayer::SetLayerNames({"Background", "Default", "Board", "Front"}));
        // One world unit a pixel: 64 pixels high is 32 units above and below the centre.
        GameObject* camObject = GameObject::Create("Camera");
        camObject->transform()->setPosition({0, 0, -10});
        camera_ = camObject->AddComponent<Camera>();
        camera_->setOrthographicSize(32);
        // The same value as kGrey, so an untouched pixel can be recognised.
        camera_->setBackgroundColor(Color::FromBytes(40, 40, 40));
    }
    // Undoes the setup in dependency order. Game objects go first while the render system still
    // exists, then the render system with its renderer, and the window they draw into last. Screen
    // lets go of the window before it is destroyed. The sorting table is static, so it is reset to
    // keep these layers out of later tests.
    void TearDown() override {
        headless_.world().lifecycle().Teardown();
        render_.reset();
        Screen::Install(nullptr);
        window_.reset();
        SortingLayer::Reset();
    }

    /// A w × h square of one colour centred at (x, y) in world units (= pixels from the centre).
    SpriteRenderer* Square(Color c, float x, float y, float w, float h, const char* layer = "Default", int order = 0) {
        GameObject* go = GameObject::Create("Square");
        go->transform()->setPosition({x, y, 0});
        // The solid sprite is one unit a side, so the scale is the size in units and therefore in
        // pixels.
        go->transform()->setLocalScale({w, h, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        // White leaves the renderer's colour unchanged when the two are multiplied, so c is what
        // appears.
        r->setSprite(Sprite::Solid(Color::white()));
        r->setColor(c);
        r->setSortingLayerName(layer);
        r->setSortingOrder(order);
        return r;
    }

    /// The pixel at (x, y) pixels from the window's centre, y up.
    Color32 Pixel(const Image& img, int x, int y) const { return img.At(32 + x, 31 - y); }

    Image Draw() {
        auto img = render_->Capture();
        EXPECT_TRUE(img) << img.error().message;
        // A failed capture has already been recorded as a test failure, so an empty image is
        // returned in its place.
        return img ? std::move(img).value() : Image{};
    }

    // Declared first and therefore destroyed last, after the render system that was built on its
    // world.
    testing::HeadlessWorld headless_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderSystem> render_;
    // Not owned: the camera belongs to its game object and is gone after the world's teardown.
    Camera* camera_ = nullptr;
};

TEST_F(SpriteDraw, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
    // Along y = 0 the three squares overlap in steps: Front covers x from -15 to 15, Board from -5
    // to 25 and Background from 5 to 35. Their orders run against the layers, so -5 in Front must
    // still beat 10 in Background.
    Square(Color(1, 0, 0), 0, 0, 30, 30, "Front", -5);
    Square(Color(0, 1, 0), 10, 0, 30, 30, "Board", 0);
    Square(Color(0, 0, 1), 20, 0, 30, 30, "Background", 10);
    SpriteRenderer* lowOrder = Square(Color(1, 0, 0), 0, 20, 10, 10, "Default", 1);
    Square(Color(0, 1, 0), 0, 20, 10, 10, "Default", 2);
    SpriteRenderer* nearer = Square(Color(0, 0, 1), -20, 20, 8, 8);
    SpriteRenderer* farther = Square(Color(0, 1, 0), -20, 20, 8, 8);
    // The camera looks from z = -10, so z = -1 is closer to it than z = 1. The nearer sprite was
    // created first, so drawing in creation order would leave the wrong one on top.
    nearer->transform()->setPosition({-20, 20, -1});
    farther->transform()->setPosition({-20, 20, 1});

    const Image img = Draw();
    EXPECT_EQ(Pixel(img, 0, 0), kRed) << "Front beats Board beats Background whatever the orders";
    // Board and Background both cover x = 18, while x = 28 is covered by Background alone.
    EXPECT_EQ(Pixel(img, 18, 0), kGreen);
    EXPECT_EQ(Pixel(img, 28, 0), kBlue);
    EXPECT_EQ(Pixel(img, 0, 20), kGreen) << "higher order on top within a layer";
    EXPECT_EQ(Pixel(img, -20, 20), kBlue) << "the nearer of two equal sprites on top";
    EXPECT_EQ(Pixel(img, -30, -30), kGrey) << "the camera's background";
    (void)lowOrder;
}

TEST_F(SpriteDraw, CullingMaskEnabledFlagAndActiveObjectsDecideWhatIsDrawn) {
    SpriteRenderer* onLayer8 = Square(Color(1, 0, 0), -16, 0, 10, 10);
    onLayer8->gameObject()->setLayer(8);
    SpriteRenderer* disabled = Square(Color(0, 1, 0), 0, 0, 10, 10);
    disabled->setEnabled(false);
    SpriteRenderer* inactive = Square(Color(0, 0, 1), 16, 0, 10, 10);
    inactive->gameObject()->SetActive(false);
    // Every bit but 8 is set, so the red square is dropped by the mask, the green one by its flag
    // and the blue one by its inactive object.
    camera_->setCullingMask(~(1u << 8));

    Image img = Draw();
    EXPECT_EQ(Pixel(img, -16, 0), kGrey);
    EXPECT_EQ(Pixel(img, 0, 0), kGrey);
    EXPECT_EQ(Pixel(img, 16, 0), kGrey);

    camera_->setCullingMask(1u << 8);
    // With the flag and the object switched back on, only the mask can keep the square at the
    // centre from being drawn.
    disabled->setEnabled(true);
    inactive->gameObject()->SetActive(true);
    img = Draw();
    EXPECT_EQ(Pixel(img, -16, 0), kRed);
    EXPECT_EQ(Pixel(img, 0, 0), kGrey) << "layer 0 is not in the mask";
}

TEST_F(SpriteDraw, FlipsMirrorAroundThePivotAndAlphaBlends) {
    Image pattern = Image::Filled(2, 2, {255, 0, 0, 255});  // left column red, right column blue
    pattern.Set(1, 0, kBlue);
    pattern.Set(1, 1, kBlue);
    auto texture = Texture::FromImage(pattern, "pattern");
    // Point filtering keeps a hard edge between the two columns. Blending them at this
    // magnification would give mixed colours.
    texture->setFilterMode(FilterMode::Point);
    // Two pixels at 0.1 pixels per unit make 20 units, so around x = -15 the sprite covers x from
    // -25 to -5.
    auto sprite = Sprite::Create({.name = "pattern", .texture = texture, .pixelsPerUnit = 0.1f});  // 20 x 20 units

    GameObject* go = GameObject::Create("Flipped");
    go->transform()->setPosition({-15, 0, 0});
    auto* flipped = go->AddComponent<SpriteRenderer>();
    flipped->setSprite(sprite);
    flipped->setFlipX(true);
    SpriteRenderer* half = Square(Color{1, 1, 1, 0.5f}, 15, 0, 10, 10);

    const Image img = Draw();
    // The left half shows the right column of the texture. Without the flip, x = -20 would be red.
    // The sprite's extent does not move, since it turns about its own pivot.
    EXPECT_EQ(Pixel(img, -20, 0), kBlue);
    EXPECT_EQ(Pixel(img, -10, 0), kRed);
    const Color32 blended = Pixel(img, 15, 0);
    // Half white over the background of 40 gives (255 + 40) / 2 = 147. The tolerance of 2 leaves
    // room for rounding in the blend.
    EXPECT_NEAR(blended.r, (255 + 40) / 2, 2);
    (void)half;
}

TEST_F(SpriteDraw, NineSliceKeepsBordersAtTheirSizeAndStretchesTheMiddle) {
    // 8 x 8: a two-pixel red frame round a green middle.
    Image frame = Image::Filled(8, 8, kRed);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) frame.Set(x, y, kGreen);
    auto texture = Texture::FromImage(frame, "frame");
    texture->setFilterMode(FilterMode::Point);
    GameObject* go = GameObject::Create("Panel");
    auto* r = go->AddComponent<SpriteRenderer>();
    // At one pixel per unit the border of 2 texture pixels is 2 units wide, and so 2 pixels on
    // screen.
    r->setSprite(Sprite::Create({.name = "frame", .texture = texture, .pixelsPerUnit = 1, .border = {2, 2, 2, 2}}));
    r->setDrawMode(SpriteDrawMode::Sliced);
    // The middle has to grow from 4 x 4 to 36 x 16, while the corners keep their 2 x 2. Scaling
    // the whole texture would make the left border 10 pixels wide instead.
    r->setSize({40, 20});  // from x = -20 to 20, y = -10 to 10

    const Image img = Draw();
    EXPECT_EQ(Pixel(img, -20, 0), kRed);
    // Columns -20 and -19 are the border and -18 is the first of the middle. On the right the
    // change comes between 17 and 18, and at the top rows 8 and 9 are border.
    EXPECT_EQ(Pixel(img, -19, 0), kRed);
    EXPECT_EQ(Pixel(img, -18, 0), kGreen) << "the left border stays two pixels wide";
    EXPECT_EQ(Pixel(img, 17, 0), kGreen);
    EXPECT_EQ(Pixel(img, 18, 0), kRed);
    EXPECT_EQ(Pixel(img, 0, 9), kRed);
    EXPECT_EQ(Pixel(img, 0, 7), kGreen);
    EXPECT_EQ(Pixel(img, -21, 0), kGrey);
    const Bounds b = r->bounds();
    // In sliced mode the bounds follow the size that was set, not the 8 x 8 of the texture.
    EXPECT_FLOAT_EQ(b.size().x, 40);
    EXPECT_FLOAT_EQ(b.size().y, 20);
}

TEST_F(SpriteDraw, CamerasDrawInDepthOrderIntoTheirViewports) {
    Square(Color(1, 0, 0), 0, 0, 64, 64);
    GameObject* overlay = GameObject::Create("Overlay camera");
    overlay->transform()->setPosition({0, 0, -10});
    Camera* second = overlay->AddComponent<Camera>();
    second->setOrthographicSize(32);
    // The higher depth draws later, so this camera's clear covers what the first camera drew in
    // the same area.
    second->setDepth(1);
    second->setRect({0.5f, 0.5f, 0.5f, 0.5f});  // the top-right quarter
    second->setBackgroundColor(Color(0, 0, 1));
    // With no layer in the mask, the blue seen below can come only from clearing the viewport. The
    // big red square is not drawn a second time over it.
    second->setCullingMask(0);  // clears its viewport and draws nothing

    const Image img = Draw();
    // Reads the image directly, where y counts downwards: (48, 16) is the top-right quarter, and
    // (48, 48) below it still shows the first camera's red.
    EXPECT_EQ(img.At(48, 16), kBlue);
    EXPECT_EQ(img.At(16, 16), kRed);
    EXPECT_EQ(img.At(48, 48), kRed);
}

TEST_F(SpriteDraw, ScreenshotWritesWhatIsDrawn) {
    Square(Color(0, 1, 0), 0, 0, 20, 20);
    testing::TempDir dir;
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(render_->SaveScreenshot(file));
    // Reads the file back through the normal loader, so the written PNG must be complete and have
    // the window's size.
    auto read = LoadImageFile(file);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->width, 64);
    EXPECT_EQ(Pixel(*read, 0, 0), kGreen);
    // The square reaches 10 pixels from the centre, so (25, 25) lies well outside and shows the
    // background.
    EXPECT_EQ(Pixel(*read, 25, 25), kGrey);
}

}  // namespace
}  // namespace engine
