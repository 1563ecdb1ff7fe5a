#pragma once
// Header names and metadata names compare in ASCII lower case.

#include <cctype>
#include <string>
#include <string_view>

namespace engine::cloud::detail {

inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace engine::cloud::detail
