#pragma once
// The e-mail syntax test of the sign-in panels and the user search.

#include <optional>
#include <string_view>

namespace VelmoraNet::Utils {

class EmailFormatValidator {
public:
    /// The whole text (UTF-8) must match, case-sensitively:
    ///   local part: a double-quoted run of one or more characters other than the quote; or an ASCII
    ///     letter or digit, then dots (never two in a row), the marks - ! # $ % & ' * + / = ? ^ ` { } | ~
    ///     and word characters (Unicode letters, digits and connectors such as "_"), ending in an
    ///     ASCII letter or digit;
    ///   "@";
    ///   domain: "[" four groups of 1 to 3 digits separated by dots "]" (not range-tested); or one or
    ///     more labels each followed by a dot (an ASCII letter or digit, any hyphens or word
    ///     characters, an ASCII letter or digit), then 2 to 6 ASCII letters.
    /// Text that is missing or not UTF-8 is not valid.
    static bool IsValidEmail(std::optional<std::string_view> candidate);
};

}  // namespace VelmoraNet::Utils
