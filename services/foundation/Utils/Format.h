#pragma once
// Hexadecimal text of unsigned 64-bit numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VelmoraNet::Utils {

class Format {
public:
    /// Lower case, no leading zeros, no prefix: 0 gives "0", 255 gives "ff".
    static std::string HexStringFromUInt64(std::uint64_t value);
    /// The text read as an unsigned 64-bit decimal number (digits only, nothing around them), in
    /// hexadecimal; none for any other text.
    static std::optional<std::string> HexStringFromString(std::string_view text);
};

}  // namespace VelmoraNet::Utils
