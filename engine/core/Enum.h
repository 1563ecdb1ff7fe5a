#pragma once
// Name tables of enumerations: enumerations keep their numeric values and are parsed, printed
// and saved by name. Specialise EnumNames<E> next to the enumeration:
//
//   template <> struct engine::EnumNames<GamePhase> {
//       static constexpr std::pair<GamePhase, std::string_view> entries[] = {
//           {GamePhase::Invalid, "Invalid"}, {GamePhase::Setup, "Setup"}};
//   };

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;  // specialised for each named enumeration

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

/// The value named exactly `name` (case-sensitive), or nullopt.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [value, text] : EnumNames<E>::entries)
        if (text == name) return value;
    return std::nullopt;
}

/// The name of `value`; for a value without a name, its number in decimal.
template <NamedEnum E>
std::string EnumToName(E value) {
    for (const auto& [v, text] : EnumNames<E>::entries)
        if (v == value) return std::string(text);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

}  // namespace engine
