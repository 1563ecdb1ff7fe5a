/*
 * Runs a world for tests on a hand-driven clock, with log capture and temporary folders.
 * Construction resets the application state, points it and the preferences at a new data folder,
 * seeds the random generator and only then creates the world. Step advances the clock and runs a
 * frame; the other stepping methods build on it. Application, PlayerPrefs, Random and the log echo
 * are global, so two live HeadlessWorlds would overwrite each other's settings.
 */
#include "engine/testing/HeadlessWorld.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine::testing {

struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : shared_(std::make_shared<Shared>()) {
    // The listener holds its own reference to the entries, so they outlive the capture if a call
    // is still running. The mutex allows entries to arrive from other threads.
    id_ = Log::AddListener([s = shared_](const LogEntry& e) {
        std::lock_guard lock(s->mutex);
        s->entries.push_back(e);
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

// Returns a copy, so the caller can iterate without the lock while logging goes on.
std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->entries;
}

bool LogCapture::Has(LogType type, std::string_view message) const {
    std::lock_guard lock(shared_->mutex);
    for (auto& e : shared_->entries)
        if (e.type == type && e.message == message) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(shared_->mutex);
    for (auto& e : shared_->entries)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(LogType type) const {
    std::lock_guard lock(shared_->mutex);
    std::size_t n = 0;
    for (auto& e : shared_->entries) n += e.type == type;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(shared_->mutex);
    shared_->entries.clear();
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates concurrent test runs, the counter separates folders within one.
    // Process ids get reused, so leftovers under the same name are deleted first.
    path_ = std::filesystem::temp_directory_path() /
            ("vor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

namespace {
std::filesystem::path NewDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("vor-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

HeadlessWorld::HeadlessWorld(HeadlessOptions options)
    : options_(options), dataDir_(NewDataDir()), clock_(std::make_shared<ManualClock>()) {
    Log::SetEchoToStderr(options_.echoLog);
    Application::Reset();
    Application::setPersistentDataPath(dataDir_);
    // No in-process test depends on the machine's network; tests set another answer themselves.
    Application::setInternetReachability(NetworkReachability::ViaLocalAreaNetwork);
    PlayerPrefs::Install(std::make_shared<PreferenceStore>(dataDir_ / "prefs.json"));
    Random::InitState(options_.seed);
    world_ = std::make_unique<World>(clock_);
}

HeadlessWorld::~HeadlessWorld() {
    // The world goes first, while preferences, application paths and the data folder still exist
    // for code run during its destruction.
    world_.reset();
    PlayerPrefs::Install(nullptr);
    Application::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    Log::SetEchoToStderr(true);
}

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(options_.frameSeconds);
        world_->RunFrame();
    }
}

// Tests the condition before stepping, so one that already holds runs no frame. The time limit is
// checked only between frames, so a slow frame can overrun it.
bool HeadlessWorld::StepUntil(const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void HeadlessWorld::StepSeconds(double seconds) {
    // The small tolerance keeps rounding in the summed deltas from costing an extra frame. With a
    // frame of 0.25, asking for 0.6 runs three frames, and 0 runs none.
    const double end = clock_->Seconds() + seconds - 1e-9;
    while (clock_->Seconds() < end) Step(1);
}

}  // namespace engine::testing
