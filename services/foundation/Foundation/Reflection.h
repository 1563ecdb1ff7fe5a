#pragma once
// The table form of a value, for the extra information of a log line.
//
// C++ has no reflection, and a reflected object would carry its secrets (client secrets, tokens,
// passwords) into the log. So a type opts in by listing the fields it allows, in a function found
// by argument-dependent lookup; whatever it does not list never reaches a log line:
//
//   void LogFields(const WebError& e, LogFieldWriter& out) { out.Field("error", e.error); out.Field("status",
//   e.status); }

#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::Foundation {

class LogFieldWriter;

namespace detail {

template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view>;

template <class T>
concept Sequence = requires(const T& t) {
    typename T::value_type;
    t.begin();
    t.end();
    t.size();
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
constexpr bool DirectlyLoggable();

template <class T>
struct MapLoggable : std::false_type {};
template <class K, class V, class C, class A>
struct MapLoggable<std::map<K, V, C, A>>
    : std::bool_constant<DirectlyLoggable<K>() && DirectlyLoggable<V>()> {};

/// Primitives, texts and enumerations, and collections made only of them, go into a table as they are.
template <class T>
constexpr bool DirectlyLoggable() {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || Text<T>) {
        return true;
    } else if constexpr (MapLoggable<T>::value) {
        return true;
    } else if constexpr (Sequence<T>) {
        return DirectlyLoggable<typename T::value_type>();
    } else {
        return false;
    }
}

template <class T>
concept Described = requires(const T& t, LogFieldWriter& w) {
    LogFields(t, w);
};

struct ParseContext {
    const std::vector<std::string>* excluded = nullptr;
    unsigned maxDepth = 0;

    bool Excludes(const std::string& path) const {
        if (!excluded) return false;
        for (const std::string& e : *excluded)
            if (path.find(e) != std::string::npos) return true;
        return false;
    }
};

template <class T>
ExtraInfo Parse(const T& value, const std::string& path, unsigned depth, const ParseContext& ctx);

}  // namespace detail

/// Collects the allowed fields of one object. Handed to `LogFields`; do not store.
class LogFieldWriter {
public:
    template <class V>
    void Field(std::string_view name, const V& value) {
        const std::string path = path_ + "." + std::string(name);
        if (ctx_.Excludes(path)) return;
        (*table_)[std::string(name)] = detail::Parse(value, path, depth_ + 1, ctx_);
    }
    /// A value read through `getter`; a getter that throws is recorded as "failed to parse".
    template <class F>
    void Property(std::string_view name, F&& getter) {
        const std::string path = path_ + "." + std::string(name);
        if (ctx_.Excludes(path)) return;
        ExtraInfo v;
        try {
            v = detail::Parse(getter(), path, depth_ + 1, ctx_);
        } catch (...) {
            v = "failed to parse";
        }
        (*table_)[std::string(name)] = std::move(v);
    }

private:
    template <class T>
    friend ExtraInfo detail::Parse(const T&, const std::string&, unsigned, const detail::ParseContext&);
    LogFieldWriter(ExtraInfo* table, std::string path, unsigned depth, const detail::ParseContext& ctx)
        : table_(table), path_(std::move(path)), depth_(depth), ctx_(ctx) {}

    ExtraInfo* table_;
    std::string path_;
    unsigned depth_;
    const detail::ParseContext& ctx_;
};

namespace detail {

template <class T>
ExtraInfo Parse(const T& value, const std::string& path, unsigned depth, const ParseContext& ctx) {
    if (depth > ctx.maxDepth) return nullptr;
    if constexpr (Text<T>) {
        if constexpr (std::is_pointer_v<T>) {
            if (!value) return nullptr;
        }
        return ExtraInfo(std::string(std::string_view(value)));
    } else if constexpr (std::is_pointer_v<T> || IsSmartPointer<T>::value) {
        // A missing object is null; a present one is parsed in its holder's place.
        if (!value) return nullptr;
        return Parse(*value, path, depth, ctx);
    } else if constexpr (IsOptional<T>::value) {
        if (!value) return nullptr;
        return Parse(*value, path, depth, ctx);
    } else if constexpr (DirectlyLoggable<T>()) {
        return ExtraInfo(value);
    } else if constexpr (Sequence<T>) {
        ExtraInfo table = ExtraInfo::object();
        std::size_t i = 0;
        for (const auto& element : value) {
            table[std::to_string(i)] = Parse(element, path + "." + std::to_string(i), depth + 1, ctx);
            ++i;
        }
        return table;
    } else {
        static_assert(Described<T>,
                      "list the loggable fields of this type in a LogFields(const T&, LogFieldWriter&)");
        ExtraInfo table = ExtraInfo::object();
        LogFieldWriter writer(&table, path, depth, ctx);
        LogFields(value, writer);
        return table;
    }
}

}  // namespace detail

class Reflection {
public:
    /// The table form of `obj`, up to `maxDepth` levels (deeper levels hold null). A value that is not
    /// a table comes back as {"array": value}; a missing object gives null. Fields whose dotted path
    /// ("root.error.status") contains one of `excludedFields` are left out.
    template <class T>
    static ExtraInfo HashtableFromObject(const T& obj,
                                         const std::vector<std::string>* excludedFields = nullptr,
                                         unsigned maxDepth = 30) {
        detail::ParseContext ctx{excludedFields, maxDepth};
        ExtraInfo result = detail::Parse(obj, "root", 1, ctx);
        if (result.is_null() || result.is_object()) return result;
        return ExtraInfo{{"array", std::move(result)}};
    }
};

}  // namespace VelmoraNet::Foundation
