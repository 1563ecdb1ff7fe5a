// Base64: the RFC 4648 vectors, round trips across the encoder's piece size, and the
// strict decoder's refusals.

#include <gtest/gtest.h>

#include <random>

#include "TestBytes.h"
#include "engine/crypto/Base64.h"

namespace engine::crypto {
namespace {

// The vectors run through all three tail lengths: one spare byte gives two padding characters, two
// give one, and none gives no padding. The empty input must decode successfully to nothing.
TEST(Base64, Rfc4648VectorsBothWays) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
        auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.error();
        EXPECT_EQ(std::string(decoded.value().begin(), decoded.value().end()), plain);
    }
    // Every symbol of the alphabet, "+" and "/" included.
    const Bytes all = testing::FromHex(
        "00108310518720928b30d38f41149351559761969b71d79f8218a39259a7a29aabb2dbafc31cb3d35db7e39ebbf3dfbf");
    // The 48 bytes hold the six-bit values 0 to 63 in order, so the 64 output characters are the
    // alphabet itself.
    EXPECT_EQ(Base64Encode(all), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

TEST(Base64, RoundTripsEveryTailAndLongInput) {
    // A fixed seed, so a failing size fails again with the same bytes.
    std::mt19937 generator(11);
    // 3 MiB + 2 crosses the piece boundary of both directions.
    for (const std::size_t size : {1, 2, 3, 4, 5, 63, 64, 65, (3 << 20) + 2}) {
        const Bytes data = testing::PseudoRandom(generator, size);
        const std::string text = Base64Encode(data);
        // Three bytes become four characters, rounded up to a whole group: size 4 gives (4 + 2) /
        // 3 * 4 = 8, and size 64 gives 88.
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        auto back = Base64Decode(text);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back.value(), data) << size;
    }
}

TEST(Base64, StrictDecodingRejects) {
    // The text is a std::string so that the NUL row can carry its length of 4; as a plain C string
    // it would end at the NUL and test only a wrong length.
    const std::pair<const char*, std::string> cases[] = {
        {"length not a multiple of 4", "Zm9vY"},
        {"missing padding", "Zg"},
        {"short padding", "Zg="},
        {"three padding characters", "Z==="},
        {"only padding", "===="},
        {"padding inside", "Zg==Zm9v"},
        {"padding first", "=Zm9"},
        {"line break", "Zm9v\nYmFy"},
        {"trailing line break", "Zm9vYmE=\n"},
        {"space", "Zm9v Zg=="},
        {"URL-safe alphabet", "Zm-_"},
        {"NUL", std::string("Zm9\0", 4)},
        {"byte above ASCII", "Zm9\xc3"},
        {"unused bits set, one pad", "Zm9="},
        {"unused bits set, two pads", "Zh=="},
    };
    // In the last two rows the length and padding are right, but bits that no byte uses are set.
    // The "9" in "Zm9=" is 61, binary 111101, with its low two bits unused and not zero; "h" is
    // 33, binary 100001, with its low four unused.
    for (const auto& [name, text] : cases) {
        auto decoded = Base64Decode(text);
        EXPECT_FALSE(decoded) << name;
        EXPECT_NE(decoded.error().find("invalid Base64"), std::string::npos)
            << name << ": " << decoded.error();
    }
}

}  // namespace
}  // namespace engine::crypto
