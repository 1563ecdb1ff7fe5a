#pragma once
// Frame time and clocks. Every clock reads an injectable source, so tests step frames with a fixed
// delta and move time without waiting. Values are stamped once a frame.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

/// A source of monotonic seconds and of the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Seconds() const = 0;
    virtual std::chrono::system_clock::time_point WallNow() const = 0;
};

class SystemClock final : public Clock {
public:
    double Seconds() const override;
    std::chrono::system_clock::time_point WallNow() const override { return std::chrono::system_clock::now(); }
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    double Seconds() const override { return seconds_; }
    std::chrono::system_clock::time_point WallNow() const override;
    void Advance(double seconds) { seconds_ += seconds; }
    void SetWall(std::chrono::system_clock::time_point t) { wallBase_ = t; }

private:
    double seconds_ = 0.0;
    std::chrono::system_clock::time_point wallBase_ = std::chrono::system_clock::time_point{} +
                                                      std::chrono::seconds(1798761600);  // 2027-01-01 UTC
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();           ///< scaled game time since start
    static double unscaledTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static double realtimeSinceStartup();  ///< read from the clock at the call, not stamped
    static std::uint64_t frameCount();
    static std::chrono::system_clock::time_point utcNow();
    /// The wall clock broken down in the local time zone.
    static std::tm localTime();
};

}  // namespace engine
