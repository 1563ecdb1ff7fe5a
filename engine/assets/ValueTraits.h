#pragma once
// How the built-in value kinds are read from files (see ReadContext.h for adding kinds):
//   bool                 true / false
//   integers             3 (range-checked for the C++ type)
//   float, double        1.5
//   std::string          "text"
//   enumerations         "Open" (a name of its table; see Enums.h), or its number; flags also ["A", "B"]
//   glm::vec2/3/4        [x, y(, z(, w))] or {"x": .., "y": ..}; glm::ivec2/3 the same with integers
//   glm::quat            [x, y, z, w] or {"x", "y", "z", "w"}
//   engine::Color        [r, g, b(, a)], {"r", "g", "b", "a"}, "#RRGGBB" or "#RRGGBBAA"
//   engine::Rect         [x, y, width, height] or {"x", "y", "width", "height"}
//   engine::Ref<T>       "Canvas/Panel/Button": the object at that path of the same file, or its first
//                        component of type T; null or "" for none. Resolved after the whole file.
//   std::optional<T>     null for none, else as T
//   std::vector<E>       [e, e, ...]   (arrays and lists alike); std::array<E, N> exactly N elements
// Described structs, resource references and event bindings have their traits in TypeBuilder.h,
// ResourceRef.h and PersistentEvent.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Enums.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine::assets {

/// Types that hold object references and so take part in remapping after Instantiate.
template <class T>
concept HasRemap = requires(T& value, const CloneMap& map) { ValueTraits<T>::Remap(value, map); };

namespace detail {

/// The JSON type of a value as it reads in messages: "string", "number", "array", ...
std::string JsonTypeName(const Json& value);

/// Reads a whole number in [min, max]; false (with an error) otherwise.
bool ReadInteger(ReadContext& ctx, const Json& value, std::int64_t min, std::uint64_t max, std::string_view typeName,
                 std::int64_t& signedOut, std::uint64_t& unsignedOut);

/// Reads `out.size()` numbers from [a, b, ...] (at least `minCount` of them; the rest keep their values)
/// or from {"name": ...} with `names`. With `integers`, each must be a whole number.
bool ReadNumbers(ReadContext& ctx, const Json& value, std::span<double> out, std::span<const std::string_view> names,
                 std::size_t minCount, std::string_view typeName, bool integers = false);

/// Enumeration by name, by number, or (flags) a list of names; gives the value as a 64-bit number.
bool ReadEnum(ReadContext& ctx, const Json& value, std::string_view typeName, bool flags,
              std::span<const std::string_view> names, std::span<const std::int64_t> values, std::int64_t& out);

/// Reads a reference path: empty for none; false when the value is not a path (error recorded).
bool ReadReferencePath(ReadContext& ctx, const Json& value, std::string& path);

template <class T>
std::string ComponentName() {
    if constexpr (std::is_same_v<T, GameObject>) {
        return "GameObject";
    } else {
        return engine::detail::TypeInfoOf<T>().name;
    }
}

}  // namespace detail

template <>
struct ValueTraits<bool> {
    static std::string Name() { return "bool"; }
    static void Read(ReadContext& ctx, const Json& value, bool& out);
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct ValueTraits<T> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, int>) return "int";
        else return std::string(std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
    }
    static void Read(ReadContext& ctx, const Json& value, T& out) {
        std::int64_t s = 0;
        std::uint64_t u = 0;
        const auto min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
        const auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (!detail::ReadInteger(ctx, value, min, max, Name(), s, u)) return;
        out = std::is_signed_v<T> ? static_cast<T>(s) : static_cast<T>(u);
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct ValueTraits<T> {
    static std::string Name() { return std::is_same_v<T, float> ? "float" : "double"; }
    static void Read(ReadContext& ctx, const Json& value, T& out) {
        if (!value.is_number()) return ctx.WrongType(Name(), value);
        out = value.get<T>();
    }
};

template <>
struct ValueTraits<std::string> {
    static std::string Name() { return "string"; }
    static void Read(ReadContext& ctx, const Json& value, std::string& out);
};

template <class E>
    requires std::is_enum_v<E>
struct ValueTraits<E> {
    static_assert(DescribedEnum<E>, "give the enumeration a DescribeEnum(E) name table (see engine/assets/Enums.h)");
    static std::string Name() { return std::string(EnumTableOf<E>().typeName); }
    static void Read(ReadContext& ctx, const Json& value, E& out) {
        const auto table = EnumTableOf<E>();
        std::vector<std::string_view> names;
        std::vector<std::int64_t> values;
        names.reserve(table.entries.size());
        values.reserve(table.entries.size());
        for (const auto& e : table.entries) {
            names.push_back(e.name);
            values.push_back(static_cast<std::int64_t>(e.value));
        }
        std::int64_t v = 0;
        if (detail::ReadEnum(ctx, value, table.typeName, table.flags, names, values, v)) out = static_cast<E>(v);
    }
};

namespace detail {
/// The glm vectors that files can give: element count, whole numbers or not, and the name in messages.
template <class V>
struct GlmVector;
template <>
struct GlmVector<glm::vec2> {
    static constexpr std::size_t kSize = 2;
    static constexpr bool kIntegers = false;
    static constexpr std::string_view kName = "Vector2";
};
template <>
struct GlmVector<glm::vec3> {
    static constexpr std::size_t kSize = 3;
    static constexpr bool kIntegers = false;
    static constexpr std::string_view kName = "Vector3";
};
template <>
struct GlmVector<glm::vec4> {
    static constexpr std::size_t kSize = 4;
    static constexpr bool kIntegers = false;
    static constexpr std::string_view kName = "Vector4";
};
template <>
struct GlmVector<glm::ivec2> {
    static constexpr std::size_t kSize = 2;
    static constexpr bool kIntegers = true;
    static constexpr std::string_view kName = "Vector2Int";
};
template <>
struct GlmVector<glm::ivec3> {
    static constexpr std::size_t kSize = 3;
    static constexpr bool kIntegers = true;
    static constexpr std::string_view kName = "Vector3Int";
};
inline constexpr std::string_view kAxisNames[4] = {"x", "y", "z", "w"};
}  // namespace detail

template <class V>
    requires requires { detail::GlmVector<V>::kSize; }
struct ValueTraits<V> {
    using Info = detail::GlmVector<V>;
    static std::string Name() { return std::string(Info::kName); }
    static void Read(ReadContext& ctx, const Json& value, V& out) {
        double d[Info::kSize];
        for (std::size_t i = 0; i < Info::kSize; ++i) d[i] = static_cast<double>(out[static_cast<int>(i)]);
        if (!detail::ReadNumbers(ctx, value, d, std::span(detail::kAxisNames, Info::kSize), Info::kSize, Info::kName,
                                 Info::kIntegers))
            return;
        for (std::size_t i = 0; i < Info::kSize; ++i)
            out[static_cast<int>(i)] = static_cast<typename V::value_type>(d[i]);
    }
};

template <>
struct ValueTraits<glm::quat> {
    static std::string Name() { return "Quaternion"; }
    static void Read(ReadContext& ctx, const Json& value, glm::quat& out);
};

template <>
struct ValueTraits<Color> {
    static std::string Name() { return "Color"; }
    static void Read(ReadContext& ctx, const Json& value, Color& out);
};

template <>
struct ValueTraits<Rect> {
    static std::string Name() { return "Rect"; }
    static void Read(ReadContext& ctx, const Json& value, Rect& out);
};

template <class T>
    requires(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>)
struct ValueTraits<Ref<T>> {
    static std::string Name() { return "Ref<" + detail::ComponentName<T>() + ">"; }
    static void Read(ReadContext& ctx, const Json& value, Ref<T>& out) {
        std::string path;
        if (!detail::ReadReferencePath(ctx, value, path)) return;
        out.reset();
        if (path.empty()) return;
        Ref<T>* target = &out;
        ctx.ResolveLater(std::move(path), [target](GameObject& go) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = &go;
            } else {
                T* c = go.GetComponent<T>();
                if (!c) return "it has no " + detail::ComponentName<T>() + " component";
                *target = c;
            }
            return {};
        });
    }
    static void Remap(Ref<T>& ref, const CloneMap& map) {
        T* current = ref.get();
        if (!current) return;
        if (auto it = map.find(current); it != map.end()) ref = dynamic_cast<T*>(it->second);
    }
};

template <class E, class A>
struct ValueTraits<std::vector<E, A>> {
    static std::string Name() { return "list of " + ValueTraits<E>::Name(); }
    static void Read(ReadContext& ctx, const Json& value, std::vector<E, A>& out) {
        if (!value.is_array()) return ctx.WrongType(Name(), value);
        // Sized first: deferred references point at the elements, which must not move afterwards.
        out.clear();
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::FieldScope at(ctx, i);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ValueTraits<bool>::Read(ctx, value[i], b);
                out[i] = b;
            } else {
                ValueTraits<E>::Read(ctx, value[i], out[i]);
            }
        }
    }
    static void Remap(std::vector<E, A>& list, const CloneMap& map)
        requires HasRemap<E>
    {
        for (auto& e : list) ValueTraits<E>::Remap(e, map);
    }
};

/// An optional value: null (or absent) for none.
template <class T>
struct ValueTraits<std::optional<T>> {
    static std::string Name() { return ValueTraits<T>::Name() + " or null"; }
    static void Read(ReadContext& ctx, const Json& value, std::optional<T>& out) {
        if (value.is_null()) return out.reset();
        // Made in place first: deferred references point into the value, which must not move.
        out.emplace();
        ValueTraits<T>::Read(ctx, value, *out);
    }
    static void Remap(std::optional<T>& value, const CloneMap& map)
        requires HasRemap<T>
    {
        if (value) ValueTraits<T>::Remap(*value, map);
    }
};

template <class E, std::size_t N>
struct ValueTraits<std::array<E, N>> {
    static std::string Name() { return "array of " + std::to_string(N) + " " + ValueTraits<E>::Name(); }
    static void Read(ReadContext& ctx, const Json& value, std::array<E, N>& out) {
        if (!value.is_array() || value.size() != N) return ctx.WrongType(Name(), value);
        for (std::size_t i = 0; i < N; ++i) {
            ReadContext::FieldScope at(ctx, i);
            ValueTraits<E>::Read(ctx, value[i], out[i]);
        }
    }
    static void Remap(std::array<E, N>& list, const CloneMap& map)
        requires HasRemap<E>
    {
        for (auto& e : list) ValueTraits<E>::Remap(e, map);
    }
};

}  // namespace engine::assets
