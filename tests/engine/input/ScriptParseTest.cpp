// The input-script format: what parses, and errors that name the line.

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// Parses small input scripts and checks the resulting actions, the error messages and the delivery
// of screenshots. Parse yields either a script or an error whose message carries the script name
// and line. A parsed script is then polled once a frame: input comes out as events, while
// screenshot paths are collected separately through TakeScreenshots.
TEST(ScriptParse, ReadsEveryActionWithItsTime) {
    auto s = ScriptedInput::Parse(
        "# comment line\n"
        "0.5 tap 1 2   # trailing comment\n"
        "30f click 3 4 2\n"
        "1.5s drag 0 0 10 20 0.25\n"
        "2 key Escape\n"
        "2 keydown LeftShift\n"
        "3 keyup LeftShift\n"
        "4 text Hello  world\n"
        "5 scroll 0 -1\n"
        "6 screenshot shots/a b.png  # kept apart from the comment\n",
        "t");
    ASSERT_TRUE(s) << s.error().message;
    const auto& a = (*s)->actions();
    // Ten lines give nine actions, since the comment line makes none; the indexes below follow
    // script order.
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[0].kind, ScriptedInput::Kind::Tap);
    EXPECT_DOUBLE_EQ(a[0].when.value, 0.5);
    // The f suffix makes 30 a frame count; times with an s or no suffix are in seconds.
    EXPECT_TRUE(a[1].when.frames);
    EXPECT_EQ(a[1].button, 2);
    EXPECT_EQ(a[2].to, glm::vec2(10, 20));
    EXPECT_DOUBLE_EQ(a[2].duration.value, 0.25);
    EXPECT_EQ(a[3].key, KeyCode::Escape);
    // Inner spaces are part of the text, so both of them survive.
    EXPECT_EQ(a[6].text, "Hello  world");
    // A scroll keeps its amounts in from, the field that holds a point for other actions.
    EXPECT_EQ(a[7].from, glm::vec2(0, -1));
    EXPECT_EQ(a[8].kind, ScriptedInput::Kind::Screenshot);
    EXPECT_EQ(a[8].text, "shots/a b.png");
}

TEST(ScriptParse, ErrorsNameTheScriptAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 tapp 1 2", "t:1: unknown action \"tapp\""},
        {"\nx tap 1 2", "t:2: bad time \"x\""},
        {"1.5f tap 1 2", "bad time"},
        {"-1 tap 1 2", "bad time"},
        {"1 tap 1", "tap needs a position"},
        {"1 click 1 2 40", "bad mouse button"},
        {"1 drag 0 0 1 1", "drag needs"},
        {"1 key Hyper", "unknown key \"Hyper\""},
        {"1 text", "text needs something to type"},
        {"1 screenshot  # none", "screenshot needs a file"},
        {"1", "expected"},
    };
    for (const Case& c : cases) {
        auto s = ScriptedInput::Parse(c.text, "t");
        ASSERT_FALSE(s) << c.text;
        EXPECT_NE(s.error().message.find(c.error), std::string::npos) << s.error().message;
    }
}

TEST(ScriptParse, AScreenshotIsGivenOnceOnItsFrameAndSendsNoInput) {
    testing::HeadlessWorld world;  // the script's clock
    auto s = ScriptedInput::Parse("2f screenshot a.png\n2f screenshot b.png\n", "t");
    ASSERT_TRUE(s) << s.error().message;
    // The world is never stepped, so each Poll counts as one frame: nothing on the first, both
    // paths in script order on the second, and nothing on the third because they were already
    // taken.
    std::vector<InputEvent> events;
    (*s)->Poll(events);
    EXPECT_TRUE((*s)->TakeScreenshots().empty());
    (*s)->Poll(events);
    EXPECT_EQ((*s)->TakeScreenshots(), (std::vector<std::filesystem::path>{"a.png", "b.png"}));
    (*s)->Poll(events);
    EXPECT_TRUE((*s)->TakeScreenshots().empty());
    EXPECT_TRUE(events.empty());
}

TEST(ScriptParse, AMissingFileIsAnError) {
    auto s = ScriptedInput::Load("/nonexistent/script.txt");
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().message.find("input script /nonexistent/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace engine
