// Font fallback: characters the label's font lacks come from the fallback fonts; measuring and
// wrapping work on the mixed runs; a character no font has is a box and one warning.

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestWorld.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/text/Fonts.h"
#include "engine/ui/text/TextLayout.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

namespace {

/// The fonts the build links into the resources, read once for the whole program.
const std::vector<FontPtr>& Fallbacks() {
    // The vector is filled by a lambda on the first call and never changed after that. A file that
    // fails to load is left out, so the size of the vector is how SetUp learns that a font is
    // missing.
    static const std::vector<FontPtr> fonts = [] {
        std::vector<FontPtr> out;
        // The order counts: the tests take index 0 as the CJK font and index 1 as the Thai one.
        for (const char* file : {"NotoSansCJK-Regular.ttc", "Loma.ttf"}) {
            auto f = Font::FromFile(std::string(VOR_SOURCE_DIR "/resources/Fonts/") + file);
            if (f) out.push_back(*f);
        }
        return out;
    }();
    return fonts;
}

class FontFallback : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp and keeps the test body from running, so the bodies may index
        // both fonts without a check.
        if (Fallbacks().size() != 2) GTEST_SKIP() << "the fallback fonts are not installed (scripts/install-deps.sh)";
        UIFonts::SetFallbacks(Fallbacks());
    }
    // The fallback list belongs to UIFonts and not to the fixture, so it is emptied here or tests
    // run later in the same program would see it.
    void TearDown() override { UIFonts::SetFallbacks({}); }

    TextLayout Layout(std::string_view text, float maxWidth = 0) {
        TextLayoutSettings s;
        s.font = UIFonts::Default();
        s.fontSize = 20;
        s.maxWidth = maxWidth;
        return LayoutText(ParseMarkup(text, MarkupForms::None), s);
    }

    UiWorld w_;
};

TEST_F(FontFallback, EachCharacterTakesTheFirstFontThatHasItAndTheLineTheTallestFont) {
    const FontPtr latin = UIFonts::Default(), cjk = Fallbacks()[0], thai = Fallbacks()[1];
    struct Case {
        char32_t codePoint;
        FontPtr font;
    };
    // The Latin and the Cyrillic letter are both in the default font, so no fallback is asked for
    // them; the Han and Hangul ones share a single fallback.
    for (const Case& c : {Case{U'A', latin}, Case{U'ж', latin}, Case{U'中', cjk}, Case{U'한', cjk}, Case{U'ท', thai}})
        EXPECT_EQ(UIFonts::FontFor(latin, c.codePoint), c.font) << static_cast<unsigned>(c.codePoint);

    const TextLayout l = Layout("Hi жук 中文 한국어 ไทย");
    ASSERT_EQ(l.lines.size(), 1u);
    float sum = 0.0f;
    std::vector<const Font*> fonts;
    for (const TextPiece& p : l.pieces) {
        sum += UIFonts::Width(p.font, p.text, p.size, p.style);
        fonts.push_back(p.font.get());
    }
    // Three pieces are expected: "Hi жук ", then "中文 한국어 ", then "ไทย". A space that went back to
    // the label's font would split the second piece.
    EXPECT_EQ(fonts, (std::vector<const Font*>{latin.get(), cjk.get(), thai.get()}))
        << "spaces stay with the run before them";
    EXPECT_FLOAT_EQ(l.width, sum) << "a mixed line measures as the sum of its runs";
    EXPECT_FLOAT_EQ(UIFonts::MixedWidth(latin, "Hi жук 中文 한국어 ไทย", 20, FontStyle::Normal), sum);
    const float tallest = std::max({UIFonts::LineHeight(latin, 20), UIFonts::LineHeight(cjk, 20), UIFonts::LineHeight(thai, 20)});
    // Baselines line up, so the line is at least as tall as its tallest font.
    EXPECT_GE(l.lines[0].height, tallest);
    // Without this the height check above could pass on the label's own font alone.
    EXPECT_GT(tallest, UIFonts::LineHeight(latin, 20)) << "the fallback is the taller font here";
}

TEST_F(FontFallback, WrapsBetweenCjkCharactersWithoutSpaces) {
    const std::string text = "日本語の文字列は空白なしで折り返す";
    const float oneChar = UIFonts::MixedWidth(UIFonts::Default(), "日", 20, FontStyle::Normal);
    // Five and a half characters leave room for five whole ones, so these 17 characters need about
    // four lines, and there is no space in the text to break at.
    const TextLayout l = Layout(text, oneChar * 5.5f);
    ASSERT_GE(l.lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, oneChar * 5.5f);
        // begin and end are byte offsets into the source text, end exclusive. Joining the slices
        // gives the text back only if the lines neither overlap nor leave a gap.
        joined += text.substr(line.begin, line.end - line.begin);
    }
    EXPECT_EQ(joined, text) << "no character lost at the breaks";
}

TEST_F(FontFallback, ACharacterNoFontHasIsABoxWithOneWarning) {
    auto* label = w_.Child("label", {400, 40})->AddComponent<UILabel>();
    // U+10FFFD is a private-use code point, so no standard character is assigned to it.
    label->setText("a\U0010FFFDb");
    w_.Step();
    label->setFontSize(30);  // a second layout of the same character
    w_.Step();
    // The entries are counted because a plain search would not notice a repeated warning.
    std::size_t warnings = 0;
    for (const auto& e : w_.headless().log().entries())
        if (e.type == LogType::Warning && e.message.find("U+10FFFD") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
    const TextLayout l = Layout("a\U0010FFFDb");
    ASSERT_EQ(l.pieces.size(), 1u) << "drawn by the label's own font";
    EXPECT_GT(l.width, UIFonts::Width(UIFonts::Default(), "ab", 20, FontStyle::Normal)) << "the box takes room";
}

}  // namespace
