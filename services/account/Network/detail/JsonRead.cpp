/*
 * Reads single members out of parsed JSON without throwing on a wrong kind. The readers look a
 * member up through Member, which answers with a null value when there is nothing to find, then
 * test its kind before converting it.
 */
#include "services/account/Network/detail/JsonRead.h"

#include <limits>

namespace VelmoraNet::Network::detail {
namespace {
// Member returns this by reference, so it needs static lifetime.
const Json kNull;
}

std::optional<Json> ParseJson(std::string_view body) {
    // With exceptions switched off, a syntax error yields a discarded value. The body "null" is
    // valid JSON and gives a null value, not none.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

const Json& Member(const Json& object, std::string_view name) {
    if (!object.is_object()) return kNull;
    auto it = object.find(name);
    // Refers into object without copying, so the result is valid only while object lives
    // unchanged.
    return it == object.end() ? kNull : *it;
}

std::optional<std::string> OptText(const Json& object, std::string_view name) {
    const Json& m = Member(object, name);
    if (!m.is_string()) return std::nullopt;
    return m.get<std::string>();
}

std::string Text(const Json& object, std::string_view name) {
    return OptText(object, name).value_or(std::string());
}

std::int64_t Int64(const Json& object, std::string_view name) {
    const Json& m = Member(object, name);
    // Tested first because is_number_integer is also true for unsigned values. Without the range
    // check 18446744073709551615 would turn into -1; it reads as 0.
    if (m.is_number_unsigned()) {
        const auto v = m.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? 0
                   : static_cast<std::int64_t>(v);
    }
    if (m.is_number_integer()) return m.get<std::int64_t>();
    return 0;
}

std::int32_t Int(const Json& object, std::string_view name) {
    const std::int64_t v = Int64(object, name);
    // 2147483648 reads as 0 instead of wrapping to a negative number.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(v);
}

float Float(const Json& object, std::string_view name) {
    const Json& m = Member(object, name);
    if (!m.is_number()) return 0.0f;
    const double v = m.get<double>();
    // Out of float's range the conversion is undefined: such a value reads as absent.
    if (!(v >= -std::numeric_limits<float>::max() && v <= std::numeric_limits<float>::max())) return 0.0f;
    return static_cast<float>(v);
}

bool Bool(const Json& object, std::string_view name) {
    const Json& m = Member(object, name);
    return m.is_boolean() && m.get<bool>();
}

std::optional<std::vector<Json>> Array(const Json& object, std::string_view name) {
    const Json& m = Member(object, name);
    if (!m.is_array()) return std::nullopt;
    return std::vector<Json>(m.begin(), m.end());
}

std::optional<std::vector<std::string>> Texts(const Json& object, std::string_view name) {
    const Json& m = Member(object, name);
    if (!m.is_array()) return std::nullopt;
    // Skipped elements leave no gap: ["a", 1, "b"] gives a and b, so positions can differ from the
    // array's.
    std::vector<std::string> out;
    for (const Json& e : m)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

}  // namespace VelmoraNet::Network::detail
