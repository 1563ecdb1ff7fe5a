/*
 * Breaks parsed markup into lines and places its pieces, each with one font, size and style.
 * Layouter first works out a size and style for each run, then BreakLines cuts the plain text into
 * byte ranges using ICU's break positions and measured widths. Run fills each range with pieces
 * from the left, sets them on a common baseline, and Align shifts whole lines at the end. Offsets
 * are bytes of the plain text throughout, which is what ties runs, lines and pieces together.
 */
#include "engine/ui/text/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/text/Fonts.h"

namespace engine::ui {
namespace {

/// One iterator of each kind for the main thread: making them is far slower than using them.
icu::BreakIterator* Iterator(bool lines) {
    static thread_local std::unique_ptr<icu::BreakIterator> line, chars;
    auto& it = lines ? line : chars;
    if (!it) {
        UErrorCode status = U_ZERO_ERROR;
        it.reset(lines ? icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status)
                       : icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // A failed creation leaves null, and the next call tries again.
        if (U_FAILURE(status)) it.reset();
    }
    return it.get();
}

/// Boundaries after 0, in order, ending with the text's size.
std::vector<std::size_t> Boundaries(std::string_view text, bool lines) {
    // Where ICU gives nothing, the text's size is still added, so the whole text counts as one
    // segment and callers need no error path.
    std::vector<std::size_t> out;
    icu::BreakIterator* it = Iterator(lines);
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = it ? utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status) : nullptr;
    if (ut && U_SUCCESS(status)) {
        it->setText(ut, status);
        // Positions in a UTF-8 UText are byte offsets, so they can index the text directly.
        if (U_SUCCESS(status))
            for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next())
                out.push_back(static_cast<std::size_t>(p));
        // The iterator keeps its own shallow copy; point it at nothing before the text goes.
        UText* empty = utext_openUTF8(nullptr, "", 0, &status);
        it->setText(empty, status);
        utext_close(empty);
    }
    if (ut) utext_close(ut);
    if (out.empty() || out.back() != text.size()) out.push_back(text.size());
    return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts once.
std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool IsBreakChar(char c) { return c == '\n' || c == '\r'; }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Relies on FontStyle using bit 1 for bold and bit 2 for italic. Markup can add to the label's
// style but not take away from it.
FontStyle Combine(FontStyle base, const TextStyle& s) {
    const int b = static_cast<int>(base) | (s.bold ? 1 : 0) | (s.italic ? 2 : 0);
    return static_cast<FontStyle>(b);
}

// Holds references to the text and settings, so both must outlive it. sizes_ and styles_ have one
// entry per run, in the same order.
class Layouter {
public:
    Layouter(const ParsedText& text, const TextLayoutSettings& s) : t_(text), s_(s) {
        for (const TextRun& r : t_.runs) {
            float size = static_cast<float>(s_.fontSize);
            // Point values are scaled by sizeFactor, but a relative size is not, as it multiplies
            // fontSize itself. With fontSize 24 and a factor of 2, "+4" gives 32, "30" gives 60
            // and "150%" gives 36.
            switch (r.style.size.kind) {
                case RunSize::Kind::Base: size += r.style.size.value * s_.sizeFactor; break;
                case RunSize::Kind::Absolute: size = r.style.size.value * s_.sizeFactor; break;
                case RunSize::Kind::Relative: size *= r.style.size.value; break;
            }
            if (!(size >= kMinTextPoints)) size = kMinTextPoints;  // NaN too
            // Limiting before rounding keeps an infinite size out of lround; the result lies
            // between 1 and 512.
            sizes_.push_back(static_cast<int>(std::lround(std::min(size, kMaxTextPoints))));
            styles_.push_back(Combine(s_.style, r.style));
        }
    }

    TextLayout Run() {
        TextLayout out;
        const std::string& plain = t_.plain;
        if (plain.empty() || !s_.font) return out;
        const auto ranges = BreakLines();
        float top = 0.0f;
        for (std::size_t li = 0; li < ranges.size(); ++li) {
            // A limit of 0 or less means no limit. Truncated is set only when a line is really
            // left out.
            if (s_.maxLines > 0 && static_cast<int>(li) >= s_.maxLines) {
                out.truncated = true;
                break;
            }
            TextLine line;
            line.begin = ranges[li].first;
            line.end = ranges[li].second;
            line.top = top;
            // Trailing spaces and line breaks get no piece and do not count in the width, so they
            // do not push centred or right-aligned text aside. line.end still includes them.
            std::size_t trimmed = line.end;
            while (trimmed > line.begin && (IsBreakChar(plain[trimmed - 1]) || IsSpace(plain[trimmed - 1]))) --trimmed;
            const std::size_t first = out.pieces.size();
            float x = 0.0f, ascent = 0.0f, descent = 0.0f;
            ForRuns(line.begin, trimmed, [&](std::size_t run, std::size_t a, std::size_t b) {
                auto add = [&](std::size_t pa, std::size_t pb) {
                    UIFonts::SplitByFont(s_.font, std::string_view(plain).substr(pa, pb - pa), fontRuns_);
                    for (const UIFonts::FontRun& fr : fontRuns_) {
                        TextPiece p;
                        p.text = plain.substr(pa + fr.begin, fr.end - fr.begin);
                        p.font = fr.font;
                        p.size = sizes_[run];
                        p.style = styles_[run];
                        p.color = t_.runs[run].style.color;
                        p.link = t_.runs[run].style.link;
                        p.begin = pa + fr.begin;
                        p.end = pa + fr.end;
                        p.line = static_cast<int>(li);
                        p.x = x;
                        p.width = UIFonts::Width(p.font, p.text, p.size, p.style);
                        p.height = UIFonts::LineHeight(p.font, p.size);
                        // Spacing follows each code point, the last one too: three characters 30
                        // wide with a spacing of 2 advance x by 36.
                        x += p.width + s_.spacingX * static_cast<float>(CodePoints(p.text));
                        out.pieces.push_back(std::move(p));
                    }
                };
                if (s_.spacingX == 0.0f) {
                    add(a, b);
                } else {
                    // With spacing each grapheme becomes a piece of its own, so that the gap can
                    // fall between them; without it a whole font run stays one piece.
                    const auto g = GraphemeBoundaries(std::string_view(plain).substr(a, b - a));
                    for (std::size_t i = 0; i + 1 < g.size(); ++i) add(a + g[i], a + g[i + 1]);
                }
            });
            // The height needs the largest ascent and the largest descent on the line, which may
            // come from different pieces, so y can only be set in a second pass.
            for (std::size_t i = first; i < out.pieces.size(); ++i) {
                const TextPiece& p = out.pieces[i];
                const float asc = UIFonts::Ascent(p.font, p.size);
                ascent = std::max(ascent, asc);
                descent = std::max(descent, UIFonts::LineHeight(p.font, p.size) - asc);
            }
            if (first == out.pieces.size()) {  // an empty line keeps the height of the label's size
                ascent = UIFonts::Ascent(s_.font, s_.fontSize);
                descent = UIFonts::LineHeight(s_.font, s_.fontSize) - ascent;
            }
            line.ascent = ascent;
            line.height = ascent + descent;
            line.width = x;
            // Puts all pieces on one baseline: with top 100 and ascents of 30 and 20, the taller
            // piece gets y 100 and the smaller one y 110.
            for (std::size_t i = first; i < out.pieces.size(); ++i)
                out.pieces[i].y = top + ascent - UIFonts::Ascent(out.pieces[i].font, out.pieces[i].size);
            out.width = std::max(out.width, x);
            out.lines.push_back(line);
            top += line.height + s_.spacingY;
        }
        // Takes back the spacing added after the last line: two lines of 20 with a spacing of 4
        // leave top at 48 and a height of 44.
        out.height = out.lines.empty() ? 0.0f : top - s_.spacingY;
        Align(out);
        return out;
    }

private:
    /// Calls fn(run, a, b) for each run's part of [begin, end).
    template <class F>
    void ForRuns(std::size_t begin, std::size_t end, const F& fn) const {
        // Needs the runs in text order, which lets it stop at the first one past the end. For runs
        // [0,5) and [5,9), the range [3,7) gives [3,5) and then [5,7).
        for (std::size_t r = 0; r < t_.runs.size() && begin < end; ++r) {
            const std::size_t rb = t_.runs[r].plainBegin, re = rb + t_.runs[r].text.size();
            if (re <= begin) continue;
            if (rb >= end) break;
            fn(r, std::max(begin, rb), std::min(end, re));
        }
    }

    float Measure(std::size_t begin, std::size_t end) const {
        float w = 0.0f;
        ForRuns(begin, end, [&](std::size_t run, std::size_t a, std::size_t b) {
            const std::string_view part = std::string_view(t_.plain).substr(a, b - a);
            w += UIFonts::MixedWidth(s_.font, part, sizes_[run], styles_[run]);
            if (s_.spacingX != 0.0f) w += s_.spacingX * static_cast<float>(CodePoints(part));
        });
        return w;
    }

    /// The lines as byte ranges of the plain text.
    std::vector<std::pair<std::size_t, std::size_t>> BreakLines() const {
        // Fills lines greedily, and the ranges adjoin and cover the whole text. The text must not
        // be empty, as its last character is read at the end; Run checks that first.
        const std::string& plain = t_.plain;
        const bool wrap = s_.maxWidth > 0.0f;
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        std::size_t lineStart = 0;
        // pendingSpace is the width of spaces seen since the last word. It is added only when more
        // content follows, so spaces at a line's end do not force a wrap.
        float lineWidth = 0.0f, pendingSpace = 0.0f;
        bool hasContent = false;
        auto close = [&](std::size_t end) {
            lines.emplace_back(lineStart, end);
            lineStart = end;
            lineWidth = pendingSpace = 0.0f;
            hasContent = false;
        };
        std::size_t prev = 0;
        for (std::size_t b : Boundaries(plain, true)) {
            const std::size_t a = prev;
            prev = b;
            if (b <= a) continue;
            // Splits a segment into word, spaces and line break: for "foo \n" from 0 to 5, content
            // ends at 3 and noBreak at 4.
            std::size_t noBreak = b;
            while (noBreak > a && IsBreakChar(plain[noBreak - 1])) --noBreak;
            const bool hard = noBreak < b;
            std::size_t content = noBreak;
            while (content > a && IsSpace(plain[content - 1])) --content;
            const float w = Measure(a, content), space = Measure(content, noBreak);
            // With maxWidth 100, a line at 60, a space of 5 and a word of 40 make 105, so the word
            // starts the next line. Without hasContent an over-wide first word would leave an
            // empty line before it.
            if (wrap && hasContent && lineWidth + pendingSpace + w > s_.maxWidth) close(a);
            if (wrap && w > s_.maxWidth && content > a) {
                // A word wider than the line breaks between its characters.
                const auto g = GraphemeBoundaries(std::string_view(plain).substr(a, content - a));
                for (std::size_t i = 0; i + 1 < g.size(); ++i) {
                    const float gw = Measure(a + g[i], a + g[i + 1]);
                    // A line takes at least one grapheme even when that alone is wider than
                    // maxWidth, so narrow widths still move forward.
                    if (hasContent && lineWidth + pendingSpace + gw > s_.maxWidth) close(a + g[i]);
                    lineWidth += pendingSpace + gw;
                    pendingSpace = 0.0f;
                    hasContent = true;
                }
                pendingSpace = space;
            } else if (content > a) {
                lineWidth += pendingSpace + w;
                pendingSpace = space;
                hasContent = true;
            } else {
                // Spaces alone do not count as content, so leading spaces widen the line but do
                // not let it wrap before its first word.
                pendingSpace += space;
            }
            if (hard) close(b);
        }
        // Closes the unfinished last line. Text ending in a line break also gets an empty line
        // after it: "a\n" gives [0,2) and [2,2).
        if (lineStart < plain.size() || IsBreakChar(plain.back())) close(plain.size());
        return lines;
    }

    void Align(TextLayout& out) const {
        // Without an alignWidth, lines are aligned within the widest one.
        const float width = s_.alignWidth > 0.0f ? s_.alignWidth : out.width;
        const float f = s_.alignment == TextAlignment::Center ? 0.5f : s_.alignment == TextAlignment::Right ? 1.0f : 0.0f;
        if (f == 0.0f) return;
        // Rounded down to whole pixels: a line of 75 centred in 200 starts at 62, not 62.5. A line
        // wider than the width gets a negative x.
        for (TextLine& line : out.lines) line.x = std::floor((width - line.width) * f);
        for (TextPiece& p : out.pieces) p.x += out.lines[static_cast<std::size_t>(p.line)].x;
    }

    const ParsedText& t_;
    const TextLayoutSettings& s_;
    std::vector<int> sizes_;
    std::vector<FontStyle> styles_;
    std::vector<UIFonts::FontRun> fontRuns_;
};

}  // namespace

// Begins with 0 and ends with the text's size, so neighbouring entries bound one grapheme: "ab"
// gives 0, 1, 2. Empty text gives only 0, and loops over pairs do nothing.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text) {
    std::vector<std::size_t> out{0};
    if (text.empty()) return out;
    for (std::size_t b : Boundaries(text, false)) out.push_back(b);
    return out;
}

TextLayout LayoutText(const ParsedText& text, const TextLayoutSettings& settings) { return Layouter(text, settings).Run(); }

}  // namespace engine::ui
