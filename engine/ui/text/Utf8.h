#pragma once
// UTF-8 code points, for the input field's filters and font fallback (invalid bytes read as U+FFFD).

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

std::vector<char32_t> DecodeUtf8(std::string_view text);
/// The code point at byte `i`, moving `i` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i);
void AppendUtf8(std::string& out, char32_t c);
std::size_t CodePointCount(std::string_view text);

}  // namespace engine::ui
