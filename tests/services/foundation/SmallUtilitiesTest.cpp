/*
 * Small stateless helpers are checked here with tables of inputs and edge cases: an e-mail
 * pattern, tolerant comparison, hexadecimal text, picture signatures and resource paths. The tests
 * share nothing and can run in any order. Bad input is expected to come back as false or as an
 * empty optional, not as an exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/foundation/Utils/EmailFormatValidator.h"
#include "services/foundation/Utils/Format.h"
#include "services/foundation/Utils/MathUtils.h"
#include "services/foundation/Utils/TextureLoader.h"

using namespace VelmoraNet::Utils;

namespace {

TEST(EmailFormatValidator, AcceptsAndRefusesByThePattern) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"first.last@mail.example.com", true},  // dotted local part, three labels
        {"a@bc.de", true},
        {"first..last@example.com", false},  // two dots in a row
        {".first@example.com", false},       // begins with a dot
        {"first.@example.com", false},       // ends with a dot
        {"a@b.com", false},                  // a one-character label
        {"a@example.network", false},        // a top level of 7 letters
        {"a@example.c", false},              // a top level of 1 letter
        {"a@[192.168.0.1]", true},
        {"a@[999.1.2.3]", true},  // the numbers are not range-tested
        {"a@[1.2.3]", false},
        {"a@[1.2.3.4444]", false},
        {"\"John Smith\"@example.com", true},  // a quoted local part with blanks
        {"\"\"@example.com", false},
        {"USER@EXAMPLE.COM", true},
        {"o'neil+tag_x@ex-ample.org", true},
        {"jürgen.ü@beispiel.de", false},  // the last local character must be ASCII
        {"jürgen@beispiel.de", true},     // word characters in the broad sense
        {"a b@example.com", false},
        {"a@example.com.", false},
        {"a@-x.com", false},
        {"@example.com", false},
        {"example.com", false},
        {"a@", false},
        {"", false},
        {"a@ex\xff.com", false},  // not UTF-8
    };
    // Printing the text with each failure is what identifies the row, since all rows share this
    // one line.
    for (const Case& c : cases) EXPECT_EQ(EmailFormatValidator::IsValidEmail(std::string_view(c.text)), c.valid) << c.text;
    EXPECT_FALSE(EmailFormatValidator::IsValidEmail(std::nullopt));
}

TEST(MathUtils, ApproximatelyIncludesTheBoundAndRefusesNaN) {
    // 0.5, 0.75 and 0.25 are exact in binary, so the difference equals the bound without rounding
    // and really tests that the bound is included.
    EXPECT_TRUE(MathUtils::Approximately(0.5f, 0.75f, 0.25f));
    EXPECT_TRUE(MathUtils::Approximately(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(MathUtils::Approximately(0.5f, 0.76f, 0.25f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(MathUtils::Approximately(nan, nan, 1.0f));
    EXPECT_TRUE(MathUtils::Approximately(glm::vec2(1, 2), glm::vec2(1.1f, 2.1f), 0.2f));
    // Three parts are equal and the heights differ by 1, more than 0.5; one part out of tolerance
    // is enough to refuse.
    EXPECT_FALSE(MathUtils::Approximately(engine::Rect{0, 0, 10, 10}, engine::Rect{0, 0, 10, 11}, 0.5f));
}

TEST(Format, HexadecimalTexts) {
    EXPECT_EQ(Format::HexStringFromUInt64(0), "0");
    EXPECT_EQ(Format::HexStringFromUInt64(255), "ff");
    EXPECT_EQ(Format::HexStringFromUInt64(4096), "1000");
    EXPECT_EQ(Format::HexStringFromUInt64(18446744073709551615ull), "ffffffffffffffff");
    // The text is read as decimal and then written in hexadecimal: 4096 is 16 cubed, hence "1000".
    EXPECT_EQ(Format::HexStringFromString("4096"), "1000");
    // The long number is one more than the largest 64-bit value, so it must be refused rather than
    // wrap to 0. "0x10" is refused because only decimal digits are accepted.
    for (const char* bad : {"", "-1", "12a", "18446744073709551616", "0x10"})
        EXPECT_FALSE(Format::HexStringFromString(bad).has_value()) << bad;
}

TEST(TextureLoader, PictureSignaturesAndResourcePaths) {
    // The eight signature bytes are followed by two others, showing that only the beginning is
    // compared.
    const std::vector<std::uint8_t> png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x42};
    EXPECT_TRUE(TextureLoader::StartWithPNGHeader(png));
    // The first half of the signature is not enough, and the short buffer must not be read past
    // its end.
    EXPECT_FALSE(TextureLoader::StartWithPNGHeader(std::vector<std::uint8_t>{0x89, 0x50, 0x4E, 0x47}));
    // Both ends count: FF D8 at the start and FF D9 at the finish, with at least one byte between
    // them.
    EXPECT_TRUE(TextureLoader::StartWithJPEGHeader(std::vector<std::uint8_t>{0xFF, 0xD8, 0x00, 0xFF, 0xD9}));
    EXPECT_FALSE(TextureLoader::StartWithJPEGHeader(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xD9}))
        << "4 bytes are too few";
    EXPECT_FALSE(TextureLoader::StartWithJPEGHeader({}));

    // The path is cut after the "Resources" folder and the extension is dropped. Backslashes come
    // out as forward slashes.
    EXPECT_EQ(TextureLoader::GetResourcePath("Art/Resources/Icons/star.png"), "Icons/star");
    EXPECT_EQ(TextureLoader::GetResourcePath("Art\\Resources\\Icons\\star.png"), "Icons/star");
    // Only the extension of the last part goes, so the dot in the folder "a.b" survives.
    // "Resources" may also be the very first part.
    EXPECT_EQ(TextureLoader::GetResourcePath("Resources/a.b/c.txt"), "a.b/c");
}

}  // namespace
