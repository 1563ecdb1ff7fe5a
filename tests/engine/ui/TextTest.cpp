/*
 * Checks text from markup to labels. The first tests call the parser alone and look at the runs,
 * which are stretches of plain text with one style each. The others make labels, call ProcessText
 * to lay them out, and compare printed size, font size, links and caret positions. Glyph widths
 * depend on the font, so most label checks are limits or comparisons between two measurements and
 * not fixed numbers.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/text/Fonts.h"
#include "engine/ui/text/Markup.h"

using namespace engine;
using namespace engine::ui;
using vor_ui_test::UiWorld;

TEST(MarkupTest, BothFormsNestAndUnknownTagsStayAsText) {
    // The six runs are "a", "b" bold, "c" bold and red, "d" italic, "e" italic and
    // half-transparent green, and "[x]<y>", where the unknown tags stay in the plain text.
    const ParsedText p = ParseMarkup("a[b]b[FF0000]c[-][/b]<i>d<color=#00FF0080>e</color></i>[x]<y>", MarkupForms::Both);
    EXPECT_EQ(p.plain, "abcde[x]<y>");
    ASSERT_EQ(p.runs.size(), 6u);
    EXPECT_EQ(p.runs[1].text, "b");
    EXPECT_TRUE(p.runs[1].style.bold);
    EXPECT_EQ(p.runs[2].text, "c");
    EXPECT_TRUE(p.runs[2].style.bold);
    EXPECT_EQ(p.runs[2].style.color, Color(1, 0, 0, 1));
    EXPECT_EQ(p.runs[3].text, "d");
    EXPECT_TRUE(p.runs[3].style.italic);
    EXPECT_FALSE(p.runs[3].style.color.has_value());
    // The alpha byte 80 is hexadecimal, 128 of 255.
    EXPECT_NEAR(p.runs[4].style.color->a, 128.0f / 255.0f, 1e-6);
    // Counted in the plain text, where "abcd" comes before it; the tags do not count.
    EXPECT_EQ(p.runs[4].plainBegin, 4u);
    EXPECT_EQ(p.runs[5].text, "[x]<y>");
}

TEST(MarkupTest, SizesLinksAndDisabledForms) {
    const ParsedText p = ParseMarkup("<size=20>a<size=150%>b</size></size><size=+2>c</size>[url=go]d[/url]<link=\"w\">e</link>",
                                     MarkupForms::Both);
    EXPECT_EQ(p.plain, "abcde");
    ASSERT_EQ(p.runs.size(), 5u);
    // Resolve gets the base size 10. The percentage is taken from that base and not from the
    // enclosing size of 20, so 150% is 15 and not 30; +2 gives 12.
    EXPECT_FLOAT_EQ(p.runs[0].style.size.Resolve(10), 20);
    EXPECT_FLOAT_EQ(p.runs[1].style.size.Resolve(10), 15);
    EXPECT_FLOAT_EQ(p.runs[2].style.size.Resolve(10), 12);
    ASSERT_EQ(p.links.size(), 2u);
    // A run holds the index of its link, and the target is looked up in the list of the parsed
    // text. Both forms share that list, and the quotes around w are dropped.
    EXPECT_EQ(p.links[p.runs[3].style.link], "go");
    EXPECT_EQ(p.links[p.runs[4].style.link], "w");
    EXPECT_EQ(StripMarkup("[b]x[/b]<b>y</b>", MarkupForms::Tags), "[b]x[/b]y");
    EXPECT_EQ(StripMarkup("[b]x[/b]<b>y</b>", MarkupForms::None), "[b]x[/b]<b>y</b>");
    // A closing tag without its opening one is text.
    EXPECT_EQ(StripMarkup("[-]</b>[/url]", MarkupForms::Both), "[-]</b>[/url]");
}

namespace {

// Makes a label with font size 20 that has not been laid out on request yet; the tests call
// ProcessText or a measuring method themselves.
UILabel* MakeLabel(UiWorld& w, glm::vec2 size, const std::string& text, LabelOverflow overflow) {
    auto* go = w.Child("label", size);
    auto* l = go->AddComponent<UILabel>();
    l->setFontSize(20);
    l->setOverflow(overflow);
    l->setText(text);
    return l;
}

}  // namespace

TEST(LabelTest, WrapsAtTheWidthAndBreaksLongWords) {
    UiWorld w;
    ASSERT_NE(UIFonts::Default(), nullptr);
    auto* l = MakeLabel(w, {120, 400}, "one two three four five six", LabelOverflow::ResizeHeight);
    l->ProcessText();
    const glm::vec2 printed = l->printedSize();
    // Half a unit over the width of 120 is allowed for rounding.
    EXPECT_LE(printed.x, 120.5f);
    EXPECT_GE(printed.y, 3 * 20.0f);  // at least three lines of a 20-pixel font
    EXPECT_FLOAT_EQ(l->height(), std::ceil(printed.y));
    // At a width of 10000 nothing wraps, so this is the height of a single line.
    const float oneLine = l->CalculatePreferredHeight(10000);
    l->setText("Supercalifragilisticexpialidocious");
    l->ProcessText();
    EXPECT_LE(l->printedSize().x, 120.5f);
    // More than one and a half lines can only mean at least two, and the word has no space to
    // break at.
    EXPECT_GT(l->printedSize().y, oneLine * 1.5f);  // the word broke between its letters
}

TEST(LabelTest, MarkupSizesAreClampedTo512Points) {
    UiWorld w;
    ASSERT_NE(UIFonts::Default(), nullptr);
    // ResizeFreely keeps the 10 x 10 box from limiting the text, so the printed size shows the
    // font size alone. Each extreme value is compared with the limit it should end at, 512 or 1.
    auto* huge = MakeLabel(w, {10, 10}, "<size=100000000>X</size>", LabelOverflow::ResizeFreely);
    auto* limit = MakeLabel(w, {10, 10}, "<size=512>X</size>", LabelOverflow::ResizeFreely);
    auto* tiny = MakeLabel(w, {10, 10}, "<size=-1000>X</size>", LabelOverflow::ResizeFreely);
    auto* one = MakeLabel(w, {10, 10}, "<size=1>X</size>", LabelOverflow::ResizeFreely);
    for (UILabel* l : {huge, limit, tiny, one}) l->ProcessText();
    EXPECT_EQ(huge->printedSize(), limit->printedSize());
    EXPECT_EQ(tiny->printedSize(), one->printedSize());
}

TEST(LabelTest, OverflowModes) {
    UiWorld w;
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    auto* shrink = MakeLabel(w, {200, 50}, text, LabelOverflow::ShrinkContent);
    auto* clamp = MakeLabel(w, {200, 50}, text, LabelOverflow::ClampContent);
    auto* freely = MakeLabel(w, {10, 10}, "Wide text", LabelOverflow::ResizeFreely);
    shrink->ProcessText();
    clamp->ProcessText();
    freely->ProcessText();
    // Shrinking lowers the font size until the text fits the box; clamping keeps 20 and prints
    // only what fits in the height.
    EXPECT_LT(shrink->finalFontSize(), 20);
    EXPECT_LE(shrink->printedSize().y, 50.5f);
    EXPECT_EQ(clamp->finalFontSize(), 20);
    EXPECT_LE(clamp->printedSize().y, 50.5f);
    EXPECT_GT(clamp->printedSize().y, 0.0f);
    EXPECT_GT(freely->width(), 60.0f);
    EXPECT_FLOAT_EQ(freely->width(), freely->preferredLayoutWidth());
    // Text that fits is left at its size.
    shrink->setText("Fits");
    shrink->ProcessText();
    EXPECT_EQ(shrink->finalFontSize(), 20);
}

TEST(LabelTest, LinksAreHitAtTheirPlace) {
    UiWorld w;
    auto* l = MakeLabel(w, {400, 40}, "Read [url=rules]the rules[/url] first", LabelOverflow::ClampContent);
    l->ProcessText();
    const engine::Rect r = l->rectTransform()->rect();
    const float readWidth = UIFonts::Width(l->font(), "Read ", 20, FontStyle::Normal);
    // The text starts at the left edge, so 5 units past the width of "Read " is inside the link's
    // first word, and 10 below the top is within the first line. The second point, 2 units from
    // the edge, is still in "Read".
    EXPECT_EQ(l->GetLinkAt({r.xMin() + readWidth + 5, r.yMax() - 10}), "rules");
    EXPECT_EQ(l->GetLinkAt({r.xMin() + 2, r.yMax() - 10}), std::nullopt);
    // The same through a screen point: the root's centre is the screen's centre.
    const glm::vec2 screen = w.root()->LocalToScreen({r.xMin() + readWidth + 5, r.yMax() - 10});
    EXPECT_EQ(l->GetLinkAtScreenPoint(screen), "rules");
}

TEST(LabelTest, CaretPositionsFollowTheText) {
    UiWorld w;
    auto* l = MakeLabel(w, {400, 40}, "abc def", LabelOverflow::ClampContent);
    l->setMarkup(MarkupForms::None);
    const float x0 = l->CaretAt(0).x, x3 = l->CaretAt(3).x, x7 = l->CaretAt(7).x;
    EXPECT_LT(x0, x3);
    EXPECT_LT(x3, x7);
    // One unit past the caret before the space still counts as index 3. The z of a caret serves as
    // a height here, and 5 below it is inside the line.
    EXPECT_EQ(l->IndexAt({x3 + 1, l->CaretAt(3).z - 5}), 3u);
    // A point far to the right of the text gives the end, index 7, the length of "abc def".
    EXPECT_EQ(l->IndexAt({x7 + 50, l->CaretAt(3).z - 5}), 7u);
}
