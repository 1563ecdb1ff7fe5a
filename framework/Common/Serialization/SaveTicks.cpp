#include "framework/Common/Serialization/SaveTicks.h"

#include <ctime>

#include "engine/core/Time.h"

namespace Qor::Common {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// Ticks from 0001-01-01 to the Unix epoch (1970-01-01).
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

std::int64_t LocalTicks(std::chrono::system_clock::time_point utc) {
    const auto sinceEpoch = std::chrono::floor<Ticks>(utc.time_since_epoch());
    const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(utc.time_since_epoch()).count();
    std::tm local{};
    localtime_r(&seconds, &local);  // the zone's offset at that instant, summer time included
    return kUnixEpochTicks + sinceEpoch.count() + static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000;
}

std::int64_t LocalTicksNow() { return LocalTicks(engine::Time::utcNow()); }

}  // namespace Qor::Common
