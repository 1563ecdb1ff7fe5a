#pragma once
// UTF-8 and UTF-16 conversions for the places where the services count, hash or shuffle UTF-16
// code units. Both directions replace what cannot be converted (malformed UTF-8 bytes, a code
// unit that is half of no surrogate pair) with U+FFFD, as the .NET runtime's UTF-8 encoding does.

#include <string>
#include <string_view>

namespace VelmoraNet::Utils {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace VelmoraNet::Utils
