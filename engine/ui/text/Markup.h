#pragma once
// Label markup, in two forms that may be mixed:
//   brackets  [b]bold[/b]  [i]italic[/i]  [RRGGBB] or [RRGGBBAA]coloured[-]  [url=id]link[/url]
//   tags      <b>bold</b>  <i>italic</i>  <color=#RRGGBB(AA)>coloured</color>  <size=24> <size=150%>
//             <size=+4> sized</size>  <link=id> or <link="id">link</link>
// Colours and sizes nest (a closing tag goes back to the one before). Anything that is not a
// well-formed tag of the enabled forms stays in the text as written.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

/// Numeric values kept for scene files.
enum class MarkupForms { None = 0, Brackets = 1, Tags = 2, Both = 3 };

/// How a run's size relates to the label's font size.
/// Text sizes in points that markup may ask for: a `<size=N>` of a million points would make the
/// font open a face of that size.
inline constexpr float kMinTextPoints = 1.0f;
inline constexpr float kMaxTextPoints = 512.0f;

struct RunSize {
    enum class Kind { Base, Absolute, Relative } kind = Kind::Base;
    float value = 0.0f;  ///< points (Absolute), a factor (Relative), or points added (Base + value)
    /// The size in points for a label size of `base`.
    float Resolve(float base) const;
    bool operator==(const RunSize&) const = default;
};

struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  ///< multiplies the label's colour; none: white
    RunSize size;
    int link = -1;  ///< index into the parse's links, -1 for none
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    std::size_t plainBegin = 0;  ///< where the run's text starts in the plain text (bytes)
};

struct ParsedText {
    std::string plain;               ///< the text without markup
    std::vector<TextRun> runs;       ///< in order, covering `plain` exactly
    std::vector<std::string> links;  ///< link ids by index
};

ParsedText ParseMarkup(std::string_view text, MarkupForms forms);

/// The text without markup (what a caret or a search works on).
std::string StripMarkup(std::string_view text, MarkupForms forms);

}  // namespace engine::ui
