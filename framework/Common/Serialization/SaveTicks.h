#pragma once
// Time stamps of the save: .NET ticks of local time, as the save's readers on other devices
// expect them.

#include <chrono>
#include <cstdint>

namespace Qor::Common {

/// Ticks (100-nanosecond units since midnight of 1 January of year 1) of the local date and time
/// at the instant `utc`.
std::int64_t LocalTicks(std::chrono::system_clock::time_point utc);

/// LocalTicks of the engine's wall clock now.
std::int64_t LocalTicksNow();

}  // namespace Qor::Common
