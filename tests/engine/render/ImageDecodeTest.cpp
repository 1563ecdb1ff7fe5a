// Image bytes are outside input: the header is read first, and only PNG and JPEG of a bounded
// size reach a decoder.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/render/Image.h"

namespace engine {
namespace {

// Builds small valid PNG and JPEG files in memory, then patches or cuts their bytes so that the
// header contradicts the data behind it. Each damaged input goes through DecodeImage, which has to
// fail with a message that starts with the caller's source name and gives the reason. The patch
// offsets follow the fixed PNG header layout and the JPEG start-of-frame layout, so the encoders
// must run first to give a well-formed base. The last test takes the accepting path, reading a
// JPEG header and decoding an indexed PNG to exact colours.
std::vector<std::uint8_t> SmallPng() {
    auto png = EncodePng(Image::Filled(4, 2, {1, 2, 3, 255}));
    EXPECT_TRUE(png);
    return png ? *png : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> SmallJpeg() {
    Image img = Image::Filled(8, 8, {200, 100, 50, 255});
    // The surface borrows the pixels of img instead of copying them, so img has to outlive s. The
    // pitch is width * 4 because each RGBA pixel takes four bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    std::vector<std::uint8_t> out(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 keeps the stream open after saving, because its position is still needed to learn the
    // encoded length.
    EXPECT_EQ(IMG_SaveJPG_RW(s, rw, 0, 90), 0) << IMG_GetError();
    // The write position equals the number of bytes written, so this trims the 64 KiB scratch
    // buffer to the JPEG itself. It has to come before the stream is closed.
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// Overwrites n bytes at offset at with the low n bytes of v, the last byte first. For v = 9000
// (0x2328) and n = 2, it stores 0x28 at at + 1 and then 0x23 at at. The vector is not grown, so at
// + n must lie within it.
void PutBigEndian(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i, v >>= 8) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
}

// The JPEG's first start-of-frame segment, where its height and width stand.
std::size_t FrameAt(const std::vector<std::uint8_t>& jpeg) {
    // Starts behind the two-byte start-of-image marker. 0xC0 marks a baseline frame and 0xC2 a
    // progressive one. Writing the bound as i + 1 < size keeps it from wrapping around on an empty
    // vector.
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i;
    ADD_FAILURE() << "no frame segment";
    return 0;
}

TEST(ImageDecode, HostileImagesAreRefusedByTheirHeader) {
    auto png = [](std::uint32_t w, std::uint32_t h) {
        auto b = SmallPng();
        // An 8-byte signature, a 4-byte chunk length and the 4-byte chunk type come before the
        // width, which puts it at 16 and the height at 20. The chunk's checksum is left as it was,
        // so the expected size messages depend on the size being judged before the checksum.
        PutBigEndian(b, 16, w, 4);
        PutBigEndian(b, 20, h, 4);
        return b;
    };
    auto jpeg = [](std::uint32_t w, std::uint32_t h) {
        auto b = SmallJpeg();
        const std::size_t frame = FrameAt(b);
        // Marker (2 bytes), segment length (2) and sample precision (1) come before the height, so
        // it stands at +5 and the width at +7, in the opposite order to PNG.
        PutBigEndian(b, frame + 5, h, 2);
        PutBigEndian(b, frame + 7, w, 2);
        return b;
    };
    std::vector<std::uint8_t> cut = SmallPng();
    // Twenty bytes end just after the width, so the signature is intact but the height is missing.
    cut.resize(20);
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    const std::vector<std::uint8_t> bmp = {'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Each message is a fragment that the error must contain. 8193 is the first side length past
    // the limit of 8192, and the frameless JPEG is a start marker followed directly by an end
    // marker.
    const Case cases[] = {
        {"PNG of 16000x16000", png(16000, 16000), "image of 16000x16000 exceeds the limit of 8192 pixels a side"},
        {"PNG one pixel too wide", png(8193, 1), "exceeds the limit of 8192"},
        {"PNG without pixels", png(0, 5), "PNG image has no pixels"},
        {"PNG cut inside its header", cut,
         "PNG image has no header chunk"},
        {"JPEG of 9000x100", jpeg(9000, 100), "JPEG image of 9000x100 exceeds the limit"},
        {"JPEG without a frame", {0xFF, 0xD8, 0xFF, 0xD9}, "JPEG image has no frame header"},
        {"GIF", gif, "not a PNG or JPEG image"},
        {"BMP", bmp, "not a PNG or JPEG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = DecodeImage(c.bytes, "picture");
        // Stops at the first image that is accepted, because the next lines read its error.
        ASSERT_FALSE(image);
        EXPECT_NE(image.error().message.find(c.message), std::string::npos) << image.error().message;
        // rfind with position 0 can match only at the start of the text, which makes it a prefix
        // test.
        EXPECT_EQ(image.error().message.rfind("picture: ", 0), 0u) << "the error names the source";
    }
}

TEST(ImageDecode, JpegAndPalettePngDecodeToTheirPixels) {
    auto header = ReadImageHeader(SmallJpeg());
    ASSERT_TRUE(header) << header.error().message;
    EXPECT_EQ(header->format, ImageFormat::Jpeg);
    EXPECT_EQ(header->width, 8);

    // An indexed picture goes through the palette on its way into RGBA.
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 8, SDL_PIXELFORMAT_INDEX8);
    // Two palette entries with no channel in common, so a swapped index or channel order would
    // show in the decoded pixels.
    const SDL_Color colours[] = {{10, 20, 30, 255}, {200, 0, 100, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    // With one byte per pixel and a single row, the indices 1, 0, 1 can be written without regard
    // to the row pitch.
    static_cast<std::uint8_t*>(indexed->pixels)[0] = 1;
    static_cast<std::uint8_t*>(indexed->pixels)[1] = 0;
    static_cast<std::uint8_t*>(indexed->pixels)[2] = 1;
    std::vector<std::uint8_t> out(4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    ASSERT_EQ(IMG_SavePNG_RW(indexed, rw, 0), 0) << IMG_GetError();
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(indexed);

    auto image = DecodeImage(out, "indexed.png");
    ASSERT_TRUE(image) << image.error().message;
    // PNG is lossless, so the colours are compared exactly: index 1 gives the second palette
    // entry, index 0 the first.
    EXPECT_EQ(image->At(0, 0), (Color32{200, 0, 100, 255}));
    EXPECT_EQ(image->At(1, 0), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(image->At(2, 0), (Color32{200, 0, 100, 255}));
}

}  // namespace
}  // namespace engine
