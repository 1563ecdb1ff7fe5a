/*
 * Finds a picture's format and size from its leading bytes without decoding pixels.
 * ReadImageHeader chooses the format by signature; PngHeader then reads fixed offsets, while
 * JpegHeader walks the segments up to the first frame. Both pass their numbers to Checked, which
 * applies the size limits. BigEndian does no bounds check, so its callers test the length first.
 */
#include <array>
#include <string>

#include "engine/render/Image.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(std::span<const std::uint8_t> b, std::size_t at, std::size_t n) {
    std::uint32_t v = 0;
    // The bytes 0x01, 0x00 give 1 × 256 + 0 = 256; n may be 4 at most, or the first bytes are
    // shifted out.
    for (std::size_t i = 0; i < n; ++i) v = v << 8 | b[at + i];
    return v;
}

Result<ImageHeader> Checked(ImageFormat format, std::uint32_t width, std::uint32_t height) {
    const char* name = format == ImageFormat::Png ? "PNG" : "JPEG";
    if (width == 0 || height == 0) return MakeError(std::string(name) + " image has no pixels");
    // Compared while unsigned, so a width of 0x80000000 is refused here and does not turn negative
    // in the cast below.
    if (width > static_cast<std::uint32_t>(kMaxImageSide) || height > static_cast<std::uint32_t>(kMaxImageSide))
        return MakeError(std::string(name) + " image of " + std::to_string(width) + "x" + std::to_string(height) +
                         " exceeds the limit of " + std::to_string(kMaxImageSide) + " pixels a side");
    return ImageHeader{format, static_cast<int>(width), static_cast<int>(height)};
}

// The first chunk of a PNG file is IHDR: width and height, big-endian.
Result<ImageHeader> PngHeader(std::span<const std::uint8_t> b) {
    // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at 16
    // and the height at 20, ending at 24.
    if (b.size() < 24 || BigEndian(b, 12, 4) != 0x49484452u)  // "IHDR"
        return MakeError("PNG image has no header chunk");
    return Checked(ImageFormat::Png, BigEndian(b, 16, 4), BigEndian(b, 20, 4));
}

// A JPEG file is a run of marker segments; the size is in the first start-of-frame segment.
Result<ImageHeader> JpegHeader(std::span<const std::uint8_t> b) {
    // Skips the two-byte start-of-image marker.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return MakeError("JPEG image has a damaged marker");
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // image end or scan data before any frame
        const std::uint32_t length = BigEndian(b, at + 2, 2);
        if (length < 2) return MakeError("JPEG image has a damaged marker");
        // C0 to CF start a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker come two length bytes, one of precision, then the height at 5 and
            // the width at 7, so nine bytes are needed.
            if (length < 7 || at + 9 > b.size()) break;
            return Checked(ImageFormat::Jpeg, BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2));
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        at += 2 + length;
    }
    return MakeError("JPEG image has no frame header");
}

}  // namespace

Result<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return PngHeader(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return JpegHeader(bytes);
    return MakeError("not a PNG or JPEG image");
}

}  // namespace engine
