#pragma once
// The headless world for tests: a manual clock, frames stepped with a fixed delta, a captured
// log, a temporary data folder and a fresh preference store. Later host modules (renderer, audio,
// input) plug their null backends and scripted input in through frame hooks.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::testing {

/// Collects every log entry written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    /// Whether an entry of `type` has exactly this message.
    bool Has(LogType type, std::string_view message) const;
    /// Whether any entry's message contains `fragment`.
    bool Contains(std::string_view fragment) const;
    std::size_t Count(LogType type) const;
    void Clear();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    Log::ListenerId id_;
};

struct HeadlessOptions {
    float frameSeconds = 1.0f / 60.0f;  ///< the fixed delta of Step
    std::uint32_t seed = 12345;         ///< the global random generator's seed
    bool echoLog = false;               ///< also print log entries to stderr
};

class HeadlessWorld {
public:
    explicit HeadlessWorld(HeadlessOptions options = {});
    ~HeadlessWorld();

    /// Runs `frames` frames, advancing the clock by the fixed delta before each.
    void Step(int frames = 1);
    /// Steps frames until at least `seconds` of clock time have passed.
    void StepSeconds(double seconds);
    /// Steps frames, with a short real pause between them, until `done` holds or `realSeconds` of
    /// real time pass (work on the thread pool or the network runs in real time); gives whether it held.
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 10.0);
    /// Moves the clock without running a frame (the next frame sees the whole gap).
    void Advance(double seconds) { clock_->Advance(seconds); }

    World& world() { return *world_; }
    ManualClock& clock() { return *clock_; }
    LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    float frameSeconds() const { return options_.frameSeconds; }

private:
    HeadlessOptions options_;
    LogCapture log_;
    std::filesystem::path dataDir_;
    std::shared_ptr<ManualClock> clock_;
    std::unique_ptr<World> world_;
};

/// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
