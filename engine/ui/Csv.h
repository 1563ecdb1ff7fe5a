#pragma once
// CSV as text tables use it (RFC 4180): fields separated by commas, quoted fields with doubled
// quotes inside, quoted line breaks kept, CRLF or LF line ends, a UTF-8 byte-order mark ignored.
// Blank lines are skipped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::ui {

using CsvRow = std::vector<std::string>;

/// The rows of the text; an unterminated quote or text after a closing quote is an error that
/// names the line.
Result<std::vector<CsvRow>> ParseCsv(std::string_view text);

}  // namespace engine::ui
