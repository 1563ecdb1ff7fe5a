#pragma once
// Composite formatting of "{0}" to "{n}" (with "{{" and "}}" for braces, and an optional
// ",width" or ":format" part that is accepted and ignored). A bad format is an error, never an
// exception, so callers can show the text unformatted and warn.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

Result<std::string> FormatComposite(std::string_view format, const std::vector<std::string>& args);

/// The text form of a value as .NET's default ToString gives it for plain values.
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? s : ""; }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
std::string ToText(double d);
inline std::string ToText(float f) { return ToText(static_cast<double>(f)); }
template <class T>
    requires std::is_integral_v<T>
std::string ToText(T v) {
    return std::to_string(v);
}

template <class... A>
Result<std::string> Format(std::string_view format, const A&... args) {
    return FormatComposite(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace engine
