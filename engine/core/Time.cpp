/*
 * Answers time queries from the current World, which is created by the first call if none exists.
 * World::RunFrame writes the deltas, totals and frame count that the plain getters return, and
 * swaps in the fixed step as deltaTime during FixedUpdate. The realtime and wall-clock calls read
 * the world's Clock when asked.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

double SystemClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point ManualClock::WallNow() const {
    // SetWall replaces the base and not the seconds already advanced: after Advance(10),
    // SetWall(t) reads as t plus 10 s.
    return wallBase_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(seconds_));
}

float Time::deltaTime() { return World::Current().time_.deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time_.unscaledDeltaTime; }
double Time::time() { return World::Current().time_.time; }
double Time::unscaledTime() { return World::Current().time_.unscaledTime; }
float Time::timeScale() { return World::Current().time_.timeScale; }
// Negative scales become 0, which stops game time while unscaled time runs on.
void Time::setTimeScale(float scale) { World::Current().time_.timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::fixedDeltaTime() { return World::Current().time_.fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
    // A step of zero would never move RunFrame's catch-up loop forward, so such values leave the
    // old step in place.
    if (seconds > 0.0f) World::Current().time_.fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() { return World::Current().time_.maximumDeltaTime; }
double Time::realtimeSinceStartup() {
    World& w = World::Current();
    return w.clock().Seconds() - w.time_.startClock;
}
std::uint64_t Time::frameCount() { return World::Current().time_.frameCount; }
std::chrono::system_clock::time_point Time::utcNow() { return World::Current().clock().WallNow(); }
std::tm Time::localTime() {
    std::time_t t = std::chrono::system_clock::to_time_t(utcNow());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

namespace detail {
std::uint64_t CurrentFrame() { return World::Current().time_.frameCount; }
double CurrentTime() { return World::Current().time_.time; }
double CurrentRealtime() { return Time::realtimeSinceStartup(); }
}  // namespace detail

}  // namespace engine
