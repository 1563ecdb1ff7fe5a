#pragma once
// UTF-8 code points, for the input field's filters (invalid bytes read as U+FFFD).

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);
std::size_t CodePointCount(std::string_view text);

}  // namespace engine::ui
