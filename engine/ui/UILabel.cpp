/*
 * Turns a string into positioned text pieces and draws them, and answers where a caret, a link or
 * a pointer falls in that text. Text is parsed by `Parsed`, laid out by `EnsureLayout`, and read
 * from there by drawing, hit tests and measuring; each stage is cached and redone when its key or
 * version differs. Layouts are in scaled pixels with y growing downwards from the top of the text,
 * while widgets use local units with y upwards. Results are therefore divided by `RenderScale` and
 * subtracted from `Origin`.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/text/Fonts.h"

namespace engine::ui {
namespace {
constexpr float kFitSlack = 0.5f;  ///< half a pixel of rounding never makes text "not fit"
}

// Drops the cached preferred sizes so that they are measured again; the drawn layout has its own
// key, compared in `EnsureLayout`.
void UILabel::Changed() {
    MarkChanged();
    prefWidthKey_ = prefHeightKey_ = LayoutKey{};
}

void UILabel::setText(std::string text) {
    // Setting the same text keeps the caches, which matters for an input field that sets its text
    // again at every caret blink.
    if (text == text_) return;
    text_ = std::move(text);
    // The version stands for the text in the cache keys, so comparing keys does not compare
    // strings.
    ++textVersion_;
    Changed();
}

// A font set from code comes first, then the referenced one if it can be had, then the default.
FontPtr UILabel::font() const {
    if (font_) return font_;
    if (fontRef_.HasPath())
        if (Font* f = fontRef_.Get()) return f->shared_from_this();
    return UIFonts::Default();
}

void UILabel::setFont(FontPtr font) {
    font_ = std::move(font);
    Changed();
}

void UILabel::setFontSize(int v) { SetField(fontSize_, v); }
void UILabel::setFontStyle(FontStyle v) { SetField(fontStyle_, v); }
void UILabel::setAlignment(TextAlignment v) { SetField(alignment_, v); }
void UILabel::setVerticalAlignment(VerticalAlignment v) { SetField(vertical_, v); }
void UILabel::setSpacing(glm::vec2 v) { SetField(spacing_, v); }
void UILabel::setMultiLine(bool v) { SetField(multiLine_, v); }
void UILabel::setMaxLineCount(int v) { SetField(maxLines_, v); }
void UILabel::setOverflow(LabelOverflow v) { SetField(overflow_, v); }
void UILabel::setMinShrinkSize(int v) { SetField(minShrink_, v); }

void UILabel::setMarkup(MarkupForms m) {
    if (markup_ == m) return;
    markup_ = m;
    // The parse cache looks only at the version, so a new markup mode must raise it as well as new
    // text.
    ++textVersion_;
    Changed();
}

const ParsedText& UILabel::Parsed() {
    if (parsedVersion_ != textVersion_) {
        parsed_ = ParseMarkup(text_, markup_);
        parsedVersion_ = textVersion_;
    }
    return parsed_;
}

const std::string& UILabel::plainText() { return Parsed().plain; }

float UILabel::RenderScale() const {
    const UIRoot* root = GetComponentInParent<UIRoot>();
    return root ? root->scale() : 1.0f;
}

// The part of the box that the label sizes itself is reported as 0. It goes into the layout key,
// so the resize in `OnBeforeFill` does not by itself make the layout stale.
glm::vec2 UILabel::Box() const {
    switch (overflow_) {
        case LabelOverflow::ResizeFreely: return glm::vec2(0.0f);
        case LabelOverflow::ResizeHeight: return {width(), 0.0f};
        default: return {width(), height()};
    }
}

// `size` is in scaled pixels and can be smaller than the nominal size after shrinking.
// `sizeFactor` is its ratio to the unscaled font size: 20 laid out at 30 gives 1.5.
TextLayoutSettings UILabel::Settings(int size, float maxWidth, int maxLines) const {
    const float s = RenderScale();
    TextLayoutSettings t;
    t.font = font();
    t.fontSize = size;
    t.sizeFactor = fontSize_ > 0 ? static_cast<float>(size) / static_cast<float>(fontSize_) : 1.0f;
    t.style = fontStyle_;
    t.maxWidth = maxWidth;
    t.maxLines = maxLines;
    t.spacingX = spacing_.x * s;
    t.spacingY = spacing_.y * s;
    t.alignment = alignment_;
    t.alignWidth = overflow_ == LabelOverflow::ResizeFreely ? 0.0f : width() * s;
    return t;
}

// Does the layout again only if the key differs, so callers can ask for it freely. The reference
// is to the member, which the next relayout overwrites.
TextLayout& UILabel::EnsureLayout() {
    const float s = RenderScale();
    const FontPtr f = font();
    const LayoutKey key{f.get(),     fontSize_, fontStyle_,         Box(),      spacing_, s,
                        maxLines_,   static_cast<int>(overflow_), static_cast<int>(alignment_), multiLine_,
                        textVersion_};
    if (key == layoutKey_) return layout_;
    layoutKey_ = key;
    const ParsedText& parsed = Parsed();
    const glm::vec2 box = glm::vec2(width(), height()) * s;
    const bool wrapping = multiLine_ && overflow_ != LabelOverflow::ResizeFreely;
    // 0 stands for no wrapping.
    const float maxWidth = wrapping ? box.x : 0.0f;
    // Rounded to whole pixels and never below 1: size 15 at scale 1.5 is 22.5 and becomes 23.
    int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * s)));
    auto layoutAt = [&](int atSize, float wrapAt, int lines) { return LayoutText(parsed, Settings(atSize, wrapAt, lines)); };

    switch (overflow_) {
        case LabelOverflow::ShrinkContent: {
            auto fits = [&](const TextLayout& l) {
                // Wrapped lines are already broken to the box width, so only the height is tested
                // for them.
                return l.height <= box.y + kFitSlack && (wrapping || l.width <= box.x + kFitSlack);
            };
            layout_ = layoutAt(size, maxWidth, maxLines_);
            const int smallest = std::max(1, static_cast<int>(std::lround(static_cast<float>(minShrink_) * s)));
            if (!fits(layout_) && size > smallest) {
                // The largest size that fits, by bisection; the smallest size when none does.
                int lo = smallest, hi = size - 1, best = smallest;
                // Laid out first so that there is a result even if no size fits.
                TextLayout bestLayout = layoutAt(smallest, maxWidth, maxLines_);
                // Relies on smaller sizes fitting whenever a larger one does. With sizes 10 to 39
                // left to try and 30 the largest that fits, it tests 24, 32, 28, 30 and 31 and
                // keeps 30.
                while (lo <= hi) {
                    const int mid = (lo + hi) / 2;
                    TextLayout l = layoutAt(mid, maxWidth, maxLines_);
                    if (fits(l)) {
                        best = mid;
                        bestLayout = std::move(l);
                        lo = mid + 1;
                    } else {
                        hi = mid - 1;
                    }
                }
                size = best;
                layout_ = std::move(bestLayout);
            }
            break;
        }
        case LabelOverflow::ClampContent: {
            if (!multiLine_) {
                layout_ = layoutAt(size, box.x, 1);
                break;
            }
            layout_ = layoutAt(size, maxWidth, maxLines_);
            if (layout_.height > box.y + kFitSlack) {
                // Counts the lines whose bottom edge is inside the box, then lays the text out
                // again with that limit. In a box 50 high, lines of 20 end at 20, 40 and 60, so
                // two remain.
                int fitting = 0;
                for (const TextLine& line : layout_.lines)
                    if (line.top + line.height <= box.y + kFitSlack) ++fitting;
                if (fitting == 0) {
                    // Not even one line fits: the layout has no lines, a case that `CaretAt` and
                    // `IndexAt` handle separately.
                    layout_ = TextLayout{};
                    layout_.truncated = true;
                } else {
                    layout_ = layoutAt(size, maxWidth, fitting);
                }
            }
            break;
        }
        case LabelOverflow::ResizeFreely:
        case LabelOverflow::ResizeHeight: layout_ = layoutAt(size, maxWidth, maxLines_); break;
    }
    // In scaled pixels, after any shrinking; caret positions are measured at this size.
    finalSize_ = size;
    return layout_;
}

// Fits the widget to its text in the two resizing modes, before the geometry is filled. Sizes are
// rounded up to whole units so that the text is not left short of room.
void UILabel::OnBeforeFill() {
    EnsureLayout();
    if (resizing_ || (overflow_ != LabelOverflow::ResizeFreely && overflow_ != LabelOverflow::ResizeHeight)) return;
    const float s = RenderScale();
    const float w = overflow_ == LabelOverflow::ResizeFreely ? std::ceil(layout_.width / s) : width();
    const float h = std::ceil(layout_.height / s);
    if (w == width() && h == height()) return;
    // Stops a call that comes back here during `SetDimensions` from resizing again.
    resizing_ = true;
    SetDimensions(w, h);
    resizing_ = false;
    EnsureLayout();  // the new box may change alignment
}

void UILabel::ProcessText() { OnBeforeFill(); }

// Converts back to unscaled units; before the first layout it is the nominal size.
int UILabel::finalFontSize() const {
    const float s = RenderScale();
    return finalSize_ > 0 ? static_cast<int>(std::lround(static_cast<float>(finalSize_) / s)) : fontSize_;
}

glm::vec2 UILabel::printedSize() {
    const TextLayout& l = EnsureLayout();
    return glm::vec2(l.width, l.height) / RenderScale();
}

// Measures at the nominal size for a width that need not be the current one, and leaves the cached
// layout alone.
float UILabel::CalculatePreferredHeight(float w) {
    const float s = RenderScale();
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * s)));
    return LayoutText(Parsed(), Settings(size, multiLine_ ? w * s : 0.0f, maxLines_)).height / s;
}

float UILabel::preferredLayoutWidth() const {
    auto* self = const_cast<UILabel*>(this);
    // Box, overflow, alignment and line mode are fixed values here because the unwrapped width
    // does not depend on them.
    LayoutKey key{font().get(), fontSize_, fontStyle_, {}, spacing_, RenderScale(), maxLines_, 0, 0, false, textVersion_};
    if (!(key == prefWidthKey_)) {
        prefWidthKey_ = key;
        const float s = key.scale;
        const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * s)));
        prefWidth_ = std::ceil(LayoutText(self->Parsed(), Settings(size, 0.0f, maxLines_)).width / s);
    }
    return prefWidth_;
}

float UILabel::preferredLayoutHeight() const {
    auto* self = const_cast<UILabel*>(this);
    // The width is in the key because wrapping depends on it; the height is left at 0, so a change
    // of height alone does not measure again.
    LayoutKey key{font().get(), fontSize_, fontStyle_, {width(), 0.0f}, spacing_, RenderScale(), maxLines_, 0, 0,
                  multiLine_, textVersion_};
    if (!(key == prefHeightKey_)) {
        prefHeightKey_ = key;
        prefHeight_ = std::ceil(self->CalculatePreferredHeight(width()));
    }
    return prefHeight_;
}

// The top left corner from which the layout is placed, in local units. With a box 100 high and
// text 40 high, Middle starts 30 below the top edge and Bottom 60. Text taller than the box starts
// at the top edge.
glm::vec2 UILabel::Origin() {
    const engine::Rect r = rectTransform()->rect();
    const float textHeight = EnsureLayout().height / RenderScale();
    const float free = r.height - textHeight;
    const float f = vertical_ == VerticalAlignment::Middle ? 0.5f : vertical_ == VerticalAlignment::Bottom ? 1.0f : 0.0f;
    return {r.xMin(), r.yMax() - (free > 0.0f ? std::floor(free * f) : 0.0f)};
}

void UILabel::OnFill(UIGeometry& out) {
    const TextLayout& l = EnsureLayout();
    const FontPtr f = font();
    const float s = RenderScale();
    const glm::vec2 o = Origin();
    for (const TextPiece& p : l.pieces) {
        TexturePtr tex = UIFonts::Render(p.font ? p.font : f, p.text, p.size, p.style);
        if (!tex) continue;
        // `AddRect` gets only a raw pointer, so the shared one is handed over here.
        out.Hold(tex);
        const float w = static_cast<float>(tex->width()) / s, h = static_cast<float>(tex->height()) / s;
        // Subtracted, because the layout counts downwards; the rectangle then starts at its lower
        // edge, `top - h`.
        const float x0 = o.x + p.x / s, top = o.y - p.y / s;
        // A markup colour replaces the label's colour; the label's alpha still applies.
        out.AddRect(tex.get(), {x0, top - h, w, h}, {0.0f, 1.0f}, {1.0f, 0.0f}, p.color.value_or(Color::white()),
                    p.color.has_value());
    }
}

// Tests the pieces' laid-out rectangles, edges included. Each piece carries its link's index,
// negative for none, so a link spread over several pieces answers on all of them.
std::optional<std::string> UILabel::GetLinkAt(glm::vec2 local) {
    const ParsedText& parsed = Parsed();
    const TextLayout& l = EnsureLayout();
    const float s = RenderScale();
    const glm::vec2 o = Origin();
    for (const TextPiece& p : l.pieces) {
        if (p.link < 0) continue;
        const float x0 = o.x + p.x / s, top = o.y - p.y / s;
        if (local.x >= x0 && local.x <= x0 + p.width / s && local.y <= top && local.y >= top - p.height / s)
            return parsed.links[static_cast<std::size_t>(p.link)];
    }
    return std::nullopt;
}

std::optional<std::string> UILabel::GetUrlAtPosition(const glm::vec3& world) {
    const glm::vec3 local = transform()->InverseTransformPoint(world);
    return GetLinkAt({local.x, local.y});
}

std::optional<std::string> UILabel::GetLinkAtScreenPoint(glm::vec2 screen) {
    return GetUrlAtPosition(UIRoot::ScreenToWorld(screen));
}

// Returns x, the bottom and the top of the caret in local units for a byte offset of the parsed
// text. Offsets past the end count as the end.
glm::vec3 UILabel::CaretAt(std::size_t index) {
    const TextLayout& l = EnsureLayout();
    const std::string& plain = Parsed().plain;
    const float s = RenderScale();
    const glm::vec2 o = Origin();
    const FontPtr f = font();
    // Without lines the caret still needs a place: one line height at the top, at the left, middle
    // or right as the alignment says.
    if (l.lines.empty()) {
        const float lineH = UIFonts::LineHeight(f, finalSize_) / s;
        const float fa = alignment_ == TextAlignment::Center ? 0.5f : alignment_ == TextAlignment::Right ? 1.0f : 0.0f;
        return {o.x + std::floor(width() * fa), o.y - lineH, o.y};
    }
    index = std::min(index, plain.size());
    std::size_t li = 0;
    // Takes the last line that begins at or before the index. Where lines begin at 0 and 3, index
    // 3 is thus the start of the second line, not the end of the first.
    for (std::size_t i = 0; i < l.lines.size(); ++i)
        if (l.lines[i].begin <= index) li = i;
    const TextLine& line = l.lines[li];
    std::size_t end = std::min(index, line.end);
    const std::string prefix = plain.substr(line.begin, end - line.begin);
    float x = line.x + UIFonts::MixedWidth(f, prefix, finalSize_, fontStyle_);
    // The boundaries include both ends, so one less is the number of characters: "abc" has 0, 1,
    // 2, 3 and gets three spacings. An empty prefix must still yield one boundary, or the unsigned
    // subtraction would wrap.
    if (spacing_.x != 0.0f) x += spacing_.x * s * static_cast<float>(GraphemeBoundaries(prefix).size() - 1);
    return {o.x + x / s, o.y - (line.top + line.height) / s, o.y - line.top / s};
}

// The reverse of `CaretAt`: the byte offset whose caret is nearest to a local point. Points above
// the text use the first line and points below it the last.
std::size_t UILabel::IndexAt(glm::vec2 local) {
    const TextLayout& l = EnsureLayout();
    if (l.lines.empty()) return 0;
    const std::string& plain = Parsed().plain;
    const glm::vec2 o = Origin();
    const float s = RenderScale();
    const float py = (o.y - local.y) * s;
    std::size_t li = l.lines.size() - 1;
    for (std::size_t i = 0; i < l.lines.size(); ++i)
        if (py < l.lines[i].top + l.lines[i].height) {
            li = i;
            break;
        }
    const TextLine& line = l.lines[li];
    // Line break characters are left out, so a point past the end of a line gives the offset
    // before the break.
    std::size_t end = line.end;
    while (end > line.begin && (plain[end - 1] == '\n' || plain[end - 1] == '\r')) --end;
    const std::string text = plain.substr(line.begin, end - line.begin);
    std::size_t best = line.begin;
    float bestDistance = 1e30f;
    // Asks `CaretAt` for each boundary, so alignment and spacing agree with the drawn caret. With
    // carets at 0, 10 and 20, a point at 14 picks 10; on a tie the earlier one stays.
    for (std::size_t b : GraphemeBoundaries(text)) {
        const float x = CaretAt(line.begin + b).x;
        const float d = std::abs(x - local.x);
        if (d < bestDistance) bestDistance = d, best = line.begin + b;
    }
    return best;
}

}  // namespace engine::ui
