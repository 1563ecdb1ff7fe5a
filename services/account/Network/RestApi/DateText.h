#pragma once
// Dates of the account records: read from the service's "yyyy-MM-dd HH:mm:ss" (also with "T",
// fraction and "Z", or a date alone), taken as UTC.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace VelmoraNet::Network::RestApi {

using DateTime = std::chrono::system_clock::time_point;

/// None for text that is no such date (an impossible day, or a year outside 1700 to 2200).
std::optional<DateTime> ParseDateTime(std::string_view text);
/// "yyyy-MM-dd HH:mm:ss"
std::string FormatDateTime(DateTime t);
/// "yyyy-MM-dd"
std::string FormatDate(DateTime t);

}  // namespace VelmoraNet::Network::RestApi
