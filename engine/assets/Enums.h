#pragma once
// Name tables of enumerations, so files, logs and saves can use names. An enumeration gets one by
// a `DescribeEnum` function next to it (found by argument-dependent lookup):
//
//   enum class DoorMode { Closed = 0, Open = 1, Locked = 4 };
//   inline constexpr engine::assets::EnumEntry<DoorMode> kDoorModeNames[] = {
//       {"Closed", DoorMode::Closed}, {"Open", DoorMode::Open}, {"Locked", DoorMode::Locked}};
//   constexpr engine::assets::EnumTable<DoorMode> DescribeEnum(DoorMode) { return {"DoorMode", kDoorModeNames}; }
//
// The entries live in a named array (static storage): the table only points at them.
// Set `flags` for bit sets: a file may then give a list of names, which are or-ed together.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::assets {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
struct EnumTable {
    std::string_view typeName;
    std::span<const EnumEntry<E>> entries;
    bool flags = false;
};

/// True when `E` has a `DescribeEnum(E)` reachable by argument-dependent lookup.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
    { DescribeEnum(e) } -> std::convertible_to<EnumTable<E>>;
};

template <DescribedEnum E>
EnumTable<E> EnumTableOf() {
    return DescribeEnum(E{});
}

/// The value named `name` (exact, case-sensitive); nullopt when the table has no such name.
template <DescribedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& e : EnumTableOf<E>().entries)
        if (e.name == name) return e.value;
    return std::nullopt;
}

/// The name of `value`; for a value the table does not name, its number ("7").
template <DescribedEnum E>
std::string EnumName(E value) {
    for (const auto& e : EnumTableOf<E>().entries)
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}

}  // namespace engine::assets
