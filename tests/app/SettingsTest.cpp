// The build settings holder and the small parsers of the command line.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/App.h"
#include "app/Options.h"
#include "app/Services.h"
#include "app/Settings.h"
#include "services/foundation/Utils/UniqueId.h"
#include "services/foundation/Utils/WebChecker.h"

namespace vor::app {
namespace {

// Parsing is checked by kind: a getter gives a value only when the stored kind matches, so the
// integer 20 reads as the number 20.0 but not as a string. The nested object has no getter here
// and is reached through the raw values.
TEST(Settings, KeepsEveryKeyAndReadsValuesByKind) {
    auto s = Settings::Parse(R"({
        // comments are allowed
        "bundleServer": "file:///opt/bundles", "timeoutSeconds": 20, "offline": true,
        "later": {"nested": [1, 2]}
    })", "test.json");
    ASSERT_TRUE(s) << s.error().message;
    EXPECT_EQ(s->GetString("bundleServer"), "file:///opt/bundles");
    EXPECT_EQ(s->GetNumber("timeoutSeconds"), 20.0);
    EXPECT_EQ(s->GetBool("offline"), true);
    EXPECT_FALSE(s->GetString("timeoutSeconds")) << "a value of another kind reads as absent";
    EXPECT_FALSE(s->Has("missing"));
    EXPECT_TRUE(s->Has("later"));
    EXPECT_EQ(s->values()["later"]["nested"][1], 2) << "unknown keys are kept whole";
}

TEST(Settings, BrokenOrMissingFilesAreErrorsThatNameTheFile) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The first text is valid JSON but an array, so it fails for its shape; the other two fail in
    // the parser. Empty text counts as broken JSON, not as empty settings.
    const Case cases[] = {{"[1, 2]", "must hold a JSON object"}, {"{\"a\": ", "is not valid JSON"}, {"", "is not valid JSON"}};
    for (const Case& c : cases) {
        auto s = Settings::Parse(c.text, "build.json");
        ASSERT_FALSE(s) << c.text;
        EXPECT_NE(s.error().message.find("settings file build.json"), std::string::npos);
        EXPECT_NE(s.error().message.find(c.error), std::string::npos) << s.error().message;
    }
    auto missing = Settings::Load("/nonexistent/build.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "settings file /nonexistent/build.json not found");
}

/// The code points of a UTF-8 text of the basic plane (enough for the settings checked here).
std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the sequence. A four-byte lead would be taken for
        // three, hence the limit to the basic plane.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : c & 0x0F;
        // Each further byte adds six bits: EA B0 80 starts as 0xA, becomes 0x2B0 and ends as
        // 0xAC00. The size check keeps a cut-off sequence from reading past the end.
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

TEST(Settings, TheShippedFileHoldsTheServicesSettingsInTheirForm) {
    auto s = Settings::Load(VOR_TEST_DATA "/../../app/settings.json");
    ASSERT_TRUE(s) << s.error().message;
    // The device-key suffix: 9 Latin letters, 17 punctuation marks, 5 Hangul syllables.
    const auto suffix = s->GetString(VelmoraNet::Utils::UniqueId::kFixedSuffixSetting);
    ASSERT_TRUE(suffix);
    const std::u32string units = CodePoints(*suffix);
    // The length is counted in code points, 9 + 17 + 5 = 31; the same text is 41 bytes of UTF-8.
    ASSERT_EQ(units.size(), 31u);
    // Indexes 0 to 8 must be letters, 9 to 25 punctuation and 26 to 30 Hangul. The test for ASCII
    // comes before ispunct, which is undefined for values beyond an unsigned char.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t c = units[i];
        if (i < 9)
            EXPECT_TRUE((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) << i;
        else if (i < 26)
            EXPECT_TRUE(c < 0x80 && std::ispunct(static_cast<int>(c))) << i;
        else
            EXPECT_TRUE(c >= 0xAC00 && c <= 0xD7A3) << i;
    }
    // The probe: https, the account-service host of the settings, the path "/generate".
    const auto host = s->GetString(kAccountHostSetting);
    ASSERT_TRUE(host);
    EXPECT_EQ(s->GetString(kProbeAddressSetting), "https://" + *host + "/generate");

    // Registering must pass the probe address on to the web checker, whose default is read back
    // next.
    RegisterServices(*s);
    EXPECT_EQ(VelmoraNet::Utils::WebChecker::DefaultProbeAddress(), "https://" + *host + "/generate");
    EXPECT_TRUE(VelmoraNet::Utils::UniqueId::SetFixedSuffix(*suffix)) << "the library takes the suffix";
    // Both values are static and outlive this test, so they are put back for the tests that run
    // after it in the same process.
    VelmoraNet::Utils::UniqueId::ClearFixedSuffix();
    VelmoraNet::Utils::WebChecker::SetDefaultProbeAddress({});
}

TEST(Options, WindowSizes) {
    EXPECT_EQ(ParseWindowSize("1280x720"), std::make_pair(1280, 720));
    // Each text breaks one rule: a missing part, a letter among the digits, a zero, a width that
    // is too large, or a minus sign.
    for (const char* bad : {"1280", "x720", "1280x", "12a0x720", "0x720", "20000x10", "-5x5"})
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
}

}  // namespace
}  // namespace vor::app
