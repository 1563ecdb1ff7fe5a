/*
 * Writes unsigned 64-bit numbers as hexadecimal text, and converts decimal text to the same form
 * after a strict parse.
 */
#include "services/foundation/Utils/Format.h"

#include <charconv>

namespace VelmoraNet::Utils {

std::string Format::HexStringFromUInt64(std::uint64_t value) {
    // Sixteen digits hold the largest value, so to_chars cannot run out of room.
    char buffer[17];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, 16).ptr;  // lower case
    return std::string(buffer, end);
}

std::optional<std::string> Format::HexStringFromString(std::string_view text) {
    std::uint64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, 10);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return HexStringFromUInt64(value);
}

}  // namespace VelmoraNet::Utils
