// The build settings holder and the small parsers of the command line.

#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Options.h"
#include "app/Settings.h"

namespace vor::app {
namespace {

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

TEST(Options, WindowSizes) {
    EXPECT_EQ(ParseWindowSize("1280x720"), std::make_pair(1280, 720));
    for (const char* bad : {"1280", "x720", "1280x", "12a0x720", "0x720", "20000x10", "-5x5"})
        EXPECT_FALSE(ParseWindowSize(bad)) << bad;
}

}  // namespace
}  // namespace vor::app
