#pragma once
// The two text conversions the pass-phrase cipher needs.

#include <string>
#include <string_view>

namespace engine::crypto::detail {

/// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
/// nothing above U+10FFFF).
bool IsUtf8(std::string_view bytes);

/// UTF-16 code units to UTF-8 the way the .NET runtime's UTF8Encoding does it:
/// a code unit that is half of no surrogate pair becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

}  // namespace engine::crypto::detail
