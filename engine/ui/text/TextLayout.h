#pragma once
// Lays parsed text out in lines: breaks at the line-break opportunities of the Unicode rules
// (ICU), always at "\n", and inside a word only when the word alone is wider than the line.
// Works in pixels, y growing downwards from the top of the block; the label turns that into its
// own space. Runs of one style and one font on one line become one piece, drawn as one rendered
// texture; characters the font lacks take a fallback font (see Fonts.h), and a line is as tall as
// the tallest font on it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/ui/text/Markup.h"

namespace engine::ui {

/// Numeric values kept for scene files (Automatic is Left).
enum class TextAlignment { Automatic = 0, Left = 1, Center = 2, Right = 3 };

struct TextLayoutSettings {
    FontPtr font;
    int fontSize = 16;           ///< pixels, the size the text is laid out at
    float sizeFactor = 1.0f;     ///< scales sizes given in points by markup (shrinking, render scale)
    FontStyle style = FontStyle::Normal;
    float maxWidth = 0.0f;       ///< wrap width in pixels; 0 or less: lines break only at "\n"
    int maxLines = 0;            ///< 0: no limit
    float spacingX = 0.0f;       ///< extra pixels after every character
    float spacingY = 0.0f;       ///< extra pixels between lines
    TextAlignment alignment = TextAlignment::Left;
    float alignWidth = 0.0f;     ///< the width lines align in; 0: the widest line
};

struct TextPiece {
    std::string text;
    FontPtr font;  ///< the settings' font or a fallback
    int size = 0;
    FontStyle style = FontStyle::Normal;
    std::optional<Color> color;
    int link = -1;
    float x = 0.0f, y = 0.0f;  ///< top-left corner of the rendered text
    float width = 0.0f, height = 0.0f;
    std::size_t begin = 0, end = 0;  ///< bytes of the plain text it shows
    int line = 0;
};

struct TextLine {
    float top = 0.0f, height = 0.0f, ascent = 0.0f;
    float x = 0.0f, width = 0.0f;    ///< where the line starts after alignment, and its width
    std::size_t begin = 0, end = 0;  ///< bytes of the plain text, the line break included
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    std::vector<TextLine> lines;
    float width = 0.0f;   ///< the widest line
    float height = 0.0f;  ///< all lines with their spacing
    bool truncated = false;  ///< lines were dropped by maxLines
};

TextLayout LayoutText(const ParsedText& text, const TextLayoutSettings& settings);

/// Byte offsets of the grapheme boundaries of a UTF-8 text, 0 and its size included.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text);

}  // namespace engine::ui
