#pragma once
// UILabel: TrueType text in a rectangle. The text may carry markup (see text/Markup.h); it wraps
// at the rectangle's width when multi-line, and the overflow mode says what happens when it does
// not fit: shrink the font, clamp (drop the lines that do not fit), resize the rectangle to the
// text, or resize only its height. Links in the text can be hit-tested at a point. Text is laid
// out at the interface's pixel scale, so it stays crisp on any window size.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/assets/ResourceRef.h"
#include "engine/render/Font.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::ui {

/// Numeric values kept for scene files.
enum class LabelOverflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

class UILabel : public UIWidget {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// The font; the default font when none is set.
    FontPtr font() const;
    void setFont(FontPtr font);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void setFontStyle(FontStyle s);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a);
    VerticalAlignment verticalAlignment() const { return vertical_; }
    void setVerticalAlignment(VerticalAlignment v);
    glm::vec2 spacing() const { return spacing_; }
    /// Extra units after each character (x) and between lines (y).
    void setSpacing(glm::vec2 s);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool v);
    /// 0: no limit.
    int maxLineCount() const { return maxLines_; }
    void setMaxLineCount(int n);
    LabelOverflow overflow() const { return overflow_; }
    void setOverflow(LabelOverflow o);
    MarkupForms markup() const { return markup_; }
    void setMarkup(MarkupForms m);
    /// The smallest font size ShrinkContent goes down to.
    int minShrinkSize() const { return minShrink_; }
    void setMinShrinkSize(int s);

    /// Lays the text out now (and resizes the rectangle when the overflow says so).
    void ProcessText();
    /// The font size the text is drawn at after shrinking.
    int finalFontSize() const;
    /// The size of the laid-out text in interface units.
    glm::vec2 printedSize();
    /// The text without markup.
    const std::string& plainText();
    /// The height the text would take wrapped at `width` (interface units).
    float CalculatePreferredHeight(float width);
    /// Brings the label's size and geometry up to date now (a label that follows its text).
    void UpdateAnchors() { ProcessText(); }

    /// The link id under a point in the label's local space, a world point, or a screen point.
    std::optional<std::string> GetLinkAt(glm::vec2 localPoint);
    std::optional<std::string> GetUrlAtPosition(const glm::vec3& worldPoint);
    std::optional<std::string> GetLinkAtScreenPoint(glm::vec2 screenPoint);

    /// Caret support, in the label's local space, for a byte offset of the plain text: the x of
    /// the caret and the bottom and top of its line.
    glm::vec3 CaretAt(std::size_t plainIndex);
    /// The grapheme boundary (a byte offset of the plain text) nearest a local point.
    std::size_t IndexAt(glm::vec2 localPoint);

    float preferredLayoutWidth() const override;
    float preferredLayoutHeight() const override;

protected:
    void OnBeforeFill() override;
    void OnFill(UIGeometry& out) override;

private:
    struct LayoutKey {
        const Font* font = nullptr;
        int size = 0;
        FontStyle style = FontStyle::Normal;
        glm::vec2 box{0.0f};
        glm::vec2 spacing{0.0f};
        float scale = 0.0f;
        int maxLines = 0;
        int overflow = 0;
        int align = 0;
        bool multiLine = true;
        std::uint64_t textVersion = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    void Changed();
    template <class T>
    void SetField(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    const ParsedText& Parsed();
    float RenderScale() const;
    TextLayoutSettings Settings(int size, float maxWidth, int maxLines) const;
    TextLayout& EnsureLayout();
    /// The box (interface units) the text is laid out in: the rectangle, or none when resizing freely.
    glm::vec2 Box() const;
    /// Where the layout's top-left corner sits in local space.
    glm::vec2 Origin();

    std::string text_;
    assets::ResourceRef<Font> fontRef_;
    FontPtr font_;
    int fontSize_ = 16;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAlignment alignment_ = TextAlignment::Left;
    VerticalAlignment vertical_ = VerticalAlignment::Top;
    glm::vec2 spacing_{0.0f};
    bool multiLine_ = true;
    int maxLines_ = 0;
    LabelOverflow overflow_ = LabelOverflow::ShrinkContent;
    MarkupForms markup_ = MarkupForms::Both;
    int minShrink_ = 4;

    std::uint64_t textVersion_ = 1;
    std::uint64_t parsedVersion_ = 0;
    ParsedText parsed_;
    LayoutKey layoutKey_;
    TextLayout layout_;
    int finalSize_ = 0;
    bool resizing_ = false;
    mutable LayoutKey prefWidthKey_, prefHeightKey_;
    mutable float prefWidth_ = 0.0f, prefHeight_ = 0.0f;
};

}  // namespace engine::ui
