#pragma once
// The world: the loaded scenes, the frame loop and its lists. One frame, in this order:
//   1. frame hooks of phase Input (input is read), then work handed back from other threads
//   2. Start of behaviours that have not started (repeated until none is pending)
//   3. FixedUpdate, at the fixed step, as often as the frame's time needs
//   4. Update
//   5. routines waiting on a frame, seconds, a condition, a routine or an operation resume
//   6. LateUpdate
//   7. frame hooks of phase Layout, then Render (the interface lays out, the frame is drawn)
//   8. routines waiting for the end of the frame resume
//   9. deferred destroys run; destroyed objects are freed
// Structural edits during the frame are allowed; removals take effect through the Ref/life
// tokens at once and memory is reclaimed in step 9.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

enum class FramePhase { Input, Layout, Render, EndOfFrame };

class World {
public:
    /// A world reading `clock` (the system clock when null). Becomes the current world.
    explicit World(std::shared_ptr<Clock> clock = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; one is made on first use when none exists. Main thread only (other
    /// threads hand work back with PostToCurrent).
    static World& Current();
    /// Any thread.
    static bool Exists();

    /// Runs one frame, taking the time since the previous frame from the clock.
    void RunFrame();

    Clock& clock() const { return *clock_; }

    using HookId = std::uint64_t;
    /// Host modules (input, interface, renderer) plug into the loop here.
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveFrameHook(HookId id);

    /// Thread-safe: runs `fn` on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);
    /// Thread-safe from any thread, also while the world is being torn down: posts to the current
    /// world, or drops `fn` (and gives false) when there is none.
    static bool PostToCurrent(std::function<void()> fn);

    /// Host internals, for the core's own files.
    detail::Lifecycle& lifecycle() { return *lifecycle_; }
    bool hasLifecycle() const { return lifecycle_ != nullptr; }
    detail::Scheduler& scheduler() { return scheduler_; }

    std::size_t routineCount() const { return scheduler_.Count(); }
    std::size_t objectCount() const { return lifecycle_->liveObjects(); }

private:
    friend class Time;
    friend std::uint64_t detail::CurrentFrame();
    friend double detail::CurrentTime();

    struct TimeState {
        double lastClock = 0.0;
        double startClock = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        double fixedTime = 0.0;
        std::uint64_t frameCount = 0;
    };

    struct Hook {
        HookId id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };

    void RunHooks(FramePhase phase);
    void DrainPosted();

    std::shared_ptr<Clock> clock_;
    bool closing_ = false;
    TimeState time_;
    std::vector<Hook> hooks_;
    HookId nextHook_ = 1;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    detail::Scheduler scheduler_;
    std::unique_ptr<detail::Lifecycle> lifecycle_;
};

}  // namespace engine

namespace engine {

/// While one lives, new objects and components get no callbacks; when the outermost scope ends,
/// every object made within it is awoken (Awake, OnEnable) in the order it was made. Scene and
/// template loading and Instantiate use it so references inside the tree can be set first.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
