#pragma once
// The text conversion the pass-phrase cipher needs (UTF-8 is checked by engine/core/Utf8.h).

#include <string>
#include <string_view>

namespace engine::crypto::detail {

/// UTF-16 code units to UTF-8 the way the .NET runtime's UTF8Encoding does it:
/// a code unit that is half of no surrogate pair becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

}  // namespace engine::crypto::detail
