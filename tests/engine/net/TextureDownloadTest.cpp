// Texture downloads hand back the bytes, decoded through the decoder the renderer registers.

#include <gtest/gtest.h>

#include "engine/net/TextureDownload.h"
#include "tests/engine/net/LoopbackServer.h"

namespace net = engine::net;

namespace {

// The length is given by hand as 18: the 8 signature bytes, the 9 characters of "-picture-" and
// the literal's closing zero byte. Change the count together with the text.
const std::string kPng("\x89PNG\r\n\x1a\n-picture-", 18);

// Keeps only the number of bytes it was given, which is enough to show that the whole download
// reached the decoder.
struct FakeTexture {
    std::size_t size = 0;
};
// No decoder is ever registered for this type, so decoding to it has to fail.
struct UnregisteredTexture {};

TEST(TextureDownloadTest, DecodesThroughTheRegisteredDecoder) {
    engine::testing::HeadlessWorld world;
    vortest::LoopbackServer server;
    server.http().Get("/logo.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kPng, "image/png");
    });
    server.http().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>", "text/html");
    });
    server.Start();
    // The decoder is registered for one texture type and accepts whatever bytes it gets, so a
    // refusal seen below for FakeTexture cannot come from it.
    net::RegisterTextureDecoder<FakeTexture>(
        [](std::span<const std::uint8_t> bytes) -> engine::Result<std::shared_ptr<FakeTexture>> {
            return std::make_shared<FakeTexture>(FakeTexture{bytes.size()});
        });

    auto logo = net::DownloadTexture(server.url("/logo.png"));
    auto page = net::DownloadTexture(server.url("/page"));
    ASSERT_TRUE(vortest::StepUntil(world, [&] { return logo->isDone() && page->isDone(); }));

    ASSERT_EQ(logo->result(), net::RequestResult::Success) << logo->error();
    EXPECT_EQ(logo->text(), kPng);
    auto texture = net::DecodeTexture<FakeTexture>(*logo);
    ASSERT_TRUE(texture.ok()) << texture.error().message;
    EXPECT_EQ(texture.value()->size, kPng.size());

    // The download itself worked; it is the decoding that turns down a reply that is not a
    // picture, before the decoder could accept it.
    auto notPicture = net::DecodeTexture<FakeTexture>(*page);
    ASSERT_FALSE(notPicture.ok());
    EXPECT_NE(notPicture.error().message.find("did not answer with a PNG or JPEG picture"),
              std::string::npos);
    auto unregistered = net::DecodeTexture<UnregisteredTexture>(*logo);
    ASSERT_FALSE(unregistered.ok());
    // The expected text spells out the type with its enclosing namespace, so renaming or moving
    // UnregisteredTexture changes it.
    EXPECT_EQ(unregistered.error().message,
              "no texture decoder is registered for (anonymous namespace)::UnregisteredTexture");
}

TEST(TextureDownloadTest, PictureSignatures) {
    const std::vector<std::uint8_t> png{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00};
    const std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0x00, 0xFF, 0xD9};
    EXPECT_TRUE(net::LooksLikePng(png));
    // Four bytes stop halfway through the 8-byte signature, and a partial match must not count.
    EXPECT_FALSE(net::LooksLikePng(std::vector<std::uint8_t>(png.begin(), png.begin() + 4)));
    EXPECT_TRUE(net::LooksLikeJpeg(jpeg));
    EXPECT_FALSE(
        net::LooksLikeJpeg(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xD9}));  // 4 bytes is too short
    EXPECT_FALSE(net::LooksLikeJpeg(png));
}

}  // namespace
