#pragma once
// Lenient reading of the account service's JSON: a member that is absent, null or of another kind
// reads as zero, false, none or empty, so a reply never throws on its way into a record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace VelmoraNet::Network::detail {

using Json = nlohmann::json;

/// The body as JSON, or none when it is not JSON.
std::optional<Json> ParseJson(std::string_view body);

/// The member when `object` is an object that has it (any kind), else null.
const Json& Member(const Json& object, std::string_view name);
/// The member's text when it is a string.
std::optional<std::string> OptText(const Json& object, std::string_view name);
/// The member's text; empty when it is not a string.
std::string Text(const Json& object, std::string_view name);
/// The member as a 32-bit integer: 0 unless it is an integer number in range.
std::int32_t Int(const Json& object, std::string_view name);
std::int64_t Int64(const Json& object, std::string_view name);
float Float(const Json& object, std::string_view name);
bool Bool(const Json& object, std::string_view name);
/// The member's elements when it is an array; none otherwise.
std::optional<std::vector<Json>> Array(const Json& object, std::string_view name);
/// The texts of an array member (other elements skipped); none when it is not an array.
std::optional<std::vector<std::string>> Texts(const Json& object, std::string_view name);

}  // namespace VelmoraNet::Network::detail
