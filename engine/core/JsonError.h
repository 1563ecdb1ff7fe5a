#pragma once
// Parse errors of JSON files as they may be shown and logged: where and what went wrong, never
// the text that was read (a settings or preference file may hold a secret).

#include <exception>
#include <string>

namespace engine {

/// "parse error at line 3, column 5: syntax error while parsing value - invalid literal" from a
/// parse error of nlohmann::json: its "[json.exception...]" tag and its "last read: '...'" quote
/// of the input are left out.
std::string JsonParseErrorText(const std::exception& error);

}  // namespace engine
