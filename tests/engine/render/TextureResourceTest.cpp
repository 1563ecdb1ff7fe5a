// Textures from PNG and JPEG, sprite sheets by name, both through the resource loader.

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// Copies byte for byte, zeros included, so binary PNG data can go through Write, which takes text.
std::string AsText(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// The three colours sit in no symmetrical pattern, so a flipped row or swapped channel changes the
// bytes. The green pixel has alpha 128 to show that partial transparency survives too.
Image Checker() {
    Image img = Image::Filled(4, 2, {255, 0, 0, 255});
    img.Set(1, 0, {0, 255, 0, 128});
    img.Set(3, 1, {0, 0, 255, 255});
    return img;
}

// Encodes through a file in the temp directory, because IMG_SaveJPG writes to a path. If the file
// can't be read back the result is empty, and the caller's decode check is what fails.
std::vector<std::uint8_t> EncodeJpeg(const Image& img) {
    // The surface borrows the pixels of img and doesn't copy them, so img must outlive it;
    // SDL_FreeSurface leaves such memory alone. The pitch is width * 4 because rows are packed
    // with four bytes per pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), img.width,
                                                        img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    const std::string path = ::testing::TempDir() + "/vor-render-test.jpg";
    EXPECT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    auto bytes = files::ReadBytes(path);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

class TextureResources : public ::testing::Test {
protected:
    void SetUp() override {
        // The types are registered and the root set before each test body, since the loads below
        // name their files relative to that root and without an extension.
        RegisterRenderTypes();
        assets::Resources::SetRoot(dir_.path());
    }
    void Write(const std::string& file, std::string_view data) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and its load fails as well.
        ASSERT_TRUE(files::WriteFileAtomic(dir_.path() / file, data));
    }
    testing::HeadlessHost host_;
    testing::TempDir dir_;
};

TEST_F(TextureResources, PngAndJpegDecodeToTheirPixels) {
    const Image original = Checker();
    auto png = EncodePng(original);
    ASSERT_TRUE(png) << png.error().message;
    auto fromPng = Texture::FromBytes(*png, "checker");
    ASSERT_TRUE(fromPng) << fromPng.error().message;
    EXPECT_EQ((*fromPng)->image().rgba, original.rgba) << "PNG keeps every pixel, alpha included";

    // JPEG is lossy, so the test uses one flat colour and allows each channel to be off by 3. The
    // sharp edges of the checker would not come back this closely.
    const Image solid = Image::Filled(8, 8, {200, 100, 50, 255});
    auto fromJpeg = Texture::FromBytes(EncodeJpeg(solid), "solid.jpg");
    ASSERT_TRUE(fromJpeg) << fromJpeg.error().message;
    EXPECT_EQ((*fromJpeg)->width(), 8);
    const Color32 c = (*fromJpeg)->image().At(4, 4);
    EXPECT_NEAR(c.r, 200, 3);
    EXPECT_NEAR(c.g, 100, 3);
    EXPECT_NEAR(c.b, 50, 3);

    // Four bytes that are no image must give an error that carries the name passed in, the only
    // clue to which source was bad.
    auto broken = Texture::FromBytes(std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}, "broken.png");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().message.find("broken.png"), std::string::npos);
}

TEST_F(TextureResources, LoadThroughResourcesByPathWithoutExtension) {
    Write("Textures/Board.png", AsText(*EncodePng(Checker())));
    auto texture = assets::Resources::TryLoad<Texture>("Textures/Board");
    ASSERT_TRUE(texture) << texture.error().message;
    EXPECT_EQ(texture.value()->width(), 4);
    EXPECT_FALSE(assets::Resources::TryLoad<Texture>("Textures/Missing"));
}

TEST_F(TextureResources, SpriteSheetGivesSpritesByName) {
    // The sheet's sprites are checked against this 64 x 32 size. TooBig starts at x 40 and is 32
    // wide, so it would end at 72 and is left out.
    Write("Textures/Ui.png", AsText(*EncodePng(Image::Filled(64, 32, {255, 255, 255, 255}))));
    Write("Sprites/Ui.json", R"({
        "type": "SpriteSheet", "texture": "Textures/Ui", "pixelsPerUnit": 32, "filter": "Point",
        "sprites": [
          {"name": "Frame", "rect": [0, 0, 32, 32], "border": [4, 5, 6, 7]},
          {"name": "Icon", "rect": [32, 16, 16, 16], "pivot": [0, 1], "pixelsPerUnit": 16},
          {"name": "TooBig", "rect": [40, 0, 32, 32]}
        ]})");
    auto sheet = assets::Resources::TryLoad<SpriteSheet>("Sprites/Ui");
    ASSERT_TRUE(sheet) << sheet.error().message;
    SpritePtr frame = sheet.value()->Get("Frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->border(), glm::vec4(4, 5, 6, 7));
    // 32 pixels at the sheet's 32 pixels per unit make one unit. Icon sets its own value of 16
    // instead.
    EXPECT_EQ(frame->size(), glm::vec2(1, 1));
    SpritePtr icon = sheet.value()->Get("Icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pivot(), glm::vec2(0, 1));
    // The UV rect holds two corners, not a corner and a size: 32/64 and 16/32, then 48/64 and
    // 32/32. The rect's y runs the same way as v, with no flip.
    EXPECT_EQ(icon->uvRect(), glm::vec4(0.5f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(icon->texture()->filterMode(), FilterMode::Point);
    EXPECT_FALSE(sheet.value()->Get("TooBig"));
    EXPECT_TRUE(host_.log().Contains("sprite \"TooBig\": its rect lies outside the 64 x 32 texture"));
    // A rejected sprite is missing from the names as well, and those that remain are in file
    // order.
    EXPECT_EQ(sheet.value()->names(), (std::vector<std::string>{"Frame", "Icon"}));
}

TEST_F(TextureResources, SpriteSheetWithAMissingTextureHasNoSprites) {
    Write("Sprites/Lost.json", R"({"type": "SpriteSheet", "texture": "Textures/Nowhere",
                                  "sprites": [{"name": "A", "rect": [0, 0, 1, 1]}]})");
    auto sheet = assets::Resources::TryLoad<SpriteSheet>("Sprites/Lost");
    // The missing texture doesn't fail the load: the sheet comes back without its sprites and the
    // reason goes to the log.
    ASSERT_TRUE(sheet) << sheet.error().message;
    EXPECT_FALSE(sheet.value()->Get("A"));
    EXPECT_TRUE(host_.log().Contains("texture \"Textures/Nowhere\" could not be loaded"));
}

TEST_F(TextureResources, SolidTextureIsOnePixelOfItsColour) {
    auto t = Texture::Solid(Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(t->width(), 1);
    // Channels are scaled by 255 and rounded, not cut: 0.5 gives 127.5 and becomes 128, 0.25 gives
    // 63.75 and becomes 64.
    EXPECT_EQ(t->image().At(0, 0), (Color32{255, 128, 0, 64}));
}

}  // namespace
}  // namespace engine
