/*
 * Turns marked-up text into plain text, styled runs and a list of link ids in one pass over the
 * bytes. Parser tries each opening bracket as a tag: an accepted one changes the open styles, a
 * refused one is copied as ordinary text. Append gives each copied byte the style now in force and
 * starts a new run when that style differs from the last. Both forms share the same counters and
 * stacks, so with both enabled a tag of one form can close what the other opened.
 */
#include "engine/ui/text/Markup.h"

#include <charconv>
#include <cstdlib>

namespace engine::ui {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The character must have passed IsHex; anything else would give a meaningless number.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

/// "RRGGBB" or "RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view s) {
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    for (char c : s)
        if (!IsHex(c)) return std::nullopt;
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128. Six digits leave alpha at 255, fully
    // opaque.
    auto byte = [&](std::size_t i) { return static_cast<unsigned>(HexValue(s[i]) * 16 + HexValue(s[i + 1])); };
    return Color::FromBytes(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255u);
}

// Only a matching pair is removed; a lone quote or two different ones stay, and the value is then
// judged with them.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view does not promise.
    const std::string text(s);
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // The whole text must be used up, so "12px" is refused. strtof also reads "inf" and "nan"; the
    // layout limits such sizes later.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}

/// "24" points, "150%" of the label size, "+4" / "-2" points more or less.
std::optional<RunSize> ParseSize(std::string_view s) {
    s = Unquote(s);
    if (s.empty()) return std::nullopt;
    if (s.back() == '%') {
        auto v = ParseNumber(s.substr(0, s.size() - 1));
        if (!v || *v <= 0.0f) return std::nullopt;
        // "150%" becomes the factor 1.5.
        return RunSize{RunSize::Kind::Relative, *v / 100.0f};
    }
    if (s.front() == '+' || s.front() == '-') {
        auto v = ParseNumber(s.substr(1));
        if (!v) return std::nullopt;
        // Zero is allowed here, as the value is a difference: "-2" is stored as Base with -2.
        return RunSize{RunSize::Kind::Base, s.front() == '+' ? *v : -*v};
    }
    auto v = ParseNumber(s);
    if (!v || *v <= 0.0f) return std::nullopt;
    return RunSize{RunSize::Kind::Absolute, *v};
}

// Good for one text only, since Run moves the result out at the end. Styles still open there
// simply last to the end of the text.
class Parser {
public:
    explicit Parser(MarkupForms forms)
        : brackets_(forms == MarkupForms::Brackets || forms == MarkupForms::Both),
          tags_(forms == MarkupForms::Tags || forms == MarkupForms::Both) {}

    ParsedText Run(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            if ((c == '[' && brackets_) || (c == '<' && tags_)) {
                const char close = c == '[' ? ']' : '>';
                const std::size_t end = text.find(close, i + 1);
                // The closing character may be at most 128 bytes after the opening one, so a stray
                // bracket does not take a long passage as its tag.
                if (end != std::string_view::npos && end - i <= 128) {
                    const std::string_view body = text.substr(i + 1, end - i - 1);
                    if (c == '[' ? Bracket(body) : Tag(body)) {
                        i = end + 1;
                        continue;
                    }
                }
            }
            // Only the opening character is given up, and the scan goes on right behind it:
            // "[[b]x" keeps the first bracket as text and still makes x bold.
            Append(c);
            ++i;
        }
        Flush();
        return std::move(out_);
    }

private:
    TextStyle Current() const {
        TextStyle s;
        s.bold = bold_ > 0;
        s.italic = italic_ > 0;
        if (!colors_.empty()) s.color = colors_.back();
        if (!sizes_.empty()) s.size = sizes_.back();
        if (!links_.empty()) s.link = links_.back();
        return s;
    }

    // Works on single bytes, yet a UTF-8 character is not cut between runs, because styles change
    // only at ASCII tags. A tag pair with nothing inside makes no run.
    void Append(char c) {
        const TextStyle style = Current();
        if (pending_.text.empty() || !(pending_.style == style)) {
            Flush();
            pending_.style = style;
            pending_.plainBegin = out_.plain.size();
        }
        pending_.text += c;
        out_.plain += c;
    }

    void Flush() {
        if (!pending_.text.empty()) out_.runs.push_back(std::move(pending_));
        pending_ = TextRun{};
    }

    // False on an empty stack makes a closing tag without an opener stay in the text as written.
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    bool Bracket(std::string_view body) {
        if (body == "b") return ++bold_, true;
        if (body == "/b") return bold_ > 0 ? (--bold_, true) : false;
        if (body == "i") return ++italic_, true;
        if (body == "/i") return italic_ > 0 ? (--italic_, true) : false;
        if (body == "-") return Pop(colors_);
        if (body == "/url") return Pop(links_);
        if (body.starts_with("url=") && body.size() > 4) return OpenLink(body.substr(4));
        // Tried last, so any six or eight hex digits in brackets are a colour and other bodies
        // stay text.
        if (auto color = ParseHexColor(body)) return colors_.push_back(*color), true;
        return false;
    }

    bool Tag(std::string_view body) {
        if (body == "b") return ++bold_, true;
        if (body == "/b") return bold_ > 0 ? (--bold_, true) : false;
        if (body == "i") return ++italic_, true;
        if (body == "/i") return italic_ > 0 ? (--italic_, true) : false;
        if (body == "/color") return Pop(colors_);
        if (body == "/size") return Pop(sizes_);
        if (body == "/link") return Pop(links_);
        if (body.starts_with("color=")) {
            std::string_view v = Unquote(body.substr(6));
            if (!v.starts_with('#')) return false;
            auto color = ParseHexColor(v.substr(1));
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        if (body.starts_with("size=")) {
            auto size = ParseSize(body.substr(5));
            if (!size) return false;
            sizes_.push_back(*size);
            return true;
        }
        if (body.starts_with("link=") && body.size() > 5) return OpenLink(Unquote(body.substr(5)));
        return false;
    }

    bool OpenLink(std::string_view id) {
        if (id.empty()) return false;
        // The index is taken before the id is added. Closing a link pops only the stack, so ids
        // stay in the result, and two links with the same id get separate indexes.
        links_.push_back(static_cast<int>(out_.links.size()));
        out_.links.emplace_back(id);
        return true;
    }

    bool brackets_, tags_;
    // Bold and italic only need their depth, while colours, sizes and links need the earlier value
    // back when the inner one closes.
    int bold_ = 0, italic_ = 0;
    std::vector<Color> colors_;
    std::vector<RunSize> sizes_;
    std::vector<int> links_;
    TextRun pending_;
    ParsedText out_;
};

}  // namespace

// For a label of 24 points, "+4" gives 28, "150%" gives 36, and the default Base with 0 leaves 24.
float RunSize::Resolve(float base) const {
    switch (kind) {
        case Kind::Base: return base + value;
        case Kind::Absolute: return value;
        case Kind::Relative: return base * value;
    }
    return base;
}

ParsedText ParseMarkup(std::string_view text, MarkupForms forms) {
    if (forms == MarkupForms::None) {
        ParsedText p;
        p.plain = std::string(text);
        // Empty text gets no run at all, the same as from Parser.
        if (!text.empty()) p.runs.push_back({std::string(text), {}, 0});
        return p;
    }
    return Parser(forms).Run(text);
}

std::string StripMarkup(std::string_view text, MarkupForms forms) { return ParseMarkup(text, forms).plain; }

}  // namespace engine::ui
