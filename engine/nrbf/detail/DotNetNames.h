#pragma once
// Names and numbers of the .NET runtime's own types that our streams must match.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::nrbf::detail {

inline constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[";
inline constexpr std::string_view kKeyValuePairPrefix = "System.Collections.Generic.KeyValuePair`2[[";

/// A type's full name and its library; an empty library means the runtime's own.
struct TypeName {
    std::string full;
    std::string library;
};

/// "Full.Name, Library, Version=..., Culture=..., PublicKeyToken=...".
std::string qualified(const TypeName& name);
/// "Generic`n[[arg1],[arg2]]" from the generic's name (with its arity) and its arguments.
std::string generic(std::string_view genericName, const TypeName& a);
std::string generic(std::string_view genericName, const TypeName& a, const TypeName& b);

/// The bucket count the runtime's dictionary has after `count` additions to a new dictionary:
/// 0 when empty, then 3, growing to the first prime of its table at or above twice the count.
std::int32_t dictionaryHashSize(std::size_t count);

}  // namespace engine::nrbf::detail
