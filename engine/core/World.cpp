#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/detail/Guarded.h"

namespace engine {
namespace {
std::mutex g_currentMutex;  // held by posts from worker threads while they use g_current
std::atomic<World*> g_current = nullptr;
std::unique_ptr<World> g_default;  // made on first use when no world was created explicitly
}  // namespace

World::World(std::shared_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()),
      lifecycle_(std::make_unique<detail::Lifecycle>()) {
    time_.startClock = time_.lastClock = clock_->Seconds();
    std::lock_guard lock(g_currentMutex);
    g_current = this;
}

World::~World() {
    {
        std::lock_guard lock(g_currentMutex);
        closing_ = true;  // worker threads stop posting; the world stays current for teardown callbacks
    }
    // Objects go first (their callbacks may still read the time or stop routines).
    lifecycle_->Teardown();
    scheduler_.Clear();
    lifecycle_.reset();
    std::lock_guard lock(g_currentMutex);
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    if (World* current = g_current.load()) return *current;
    g_default = std::make_unique<World>();  // becomes current in its constructor
    return *g_default;
}

bool World::Exists() { return g_current.load() != nullptr; }

World::HookId World::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    HookId id = nextHook_++;
    hooks_.push_back({id, phase, order, std::move(hook)});
    std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void World::RemoveFrameHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
    std::vector<std::function<void()>> due;
    for (auto& h : hooks_)
        if (h.phase == phase) due.push_back(h.fn);
    for (auto& fn : due) detail::Guarded(fn, "a frame hook");
}

bool World::PostToCurrent(std::function<void()> fn) {
    std::lock_guard lock(g_currentMutex);
    World* current = g_current.load();
    if (!current || current->closing_) return false;
    current->Post(std::move(fn));
    return true;
}

void World::Post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void World::DrainPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postMutex_);
        work.swap(posted_);
    }
    for (auto& fn : work) detail::Guarded(fn, "work handed to the main thread");
}

void World::RunFrame() {
    // Stamp the clocks once: every callback and routine of this frame sees one "now".
    const double now = clock_->Seconds();
    const double raw = std::max(0.0, now - time_.lastClock);
    time_.lastClock = now;
    time_.unscaledDeltaTime = static_cast<float>(raw);
    time_.deltaTime = static_cast<float>(std::min<double>(raw, time_.maximumDeltaTime)) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += raw;
    ++time_.frameCount;

    RunHooks(FramePhase::Input);
    DrainPosted();
    lifecycle_->RunStarts();

    // Fixed steps catch up with game time; bounded so a long stall cannot spiral.
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time && steps < 8) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.deltaTime = time_.fixedDeltaTime;
        lifecycle_->RunList(detail::Lifecycle::kFixedUpdate);
        ++steps;
    }
    if (steps == 8) time_.fixedTime = time_.time;
    time_.deltaTime = frameDelta;

    lifecycle_->RunList(detail::Lifecycle::kUpdate);
    scheduler_.ResumeWaiting();
    lifecycle_->RunList(detail::Lifecycle::kLateUpdate);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    scheduler_.ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    lifecycle_->RunDueDestroys(time_.time);
    lifecycle_->FreeDead();
    lifecycle_->CompactLists();
}

BuildScope::BuildScope() { ++World::Current().lifecycle().buildDepth; }

BuildScope::~BuildScope() {
    auto& life = World::Current().lifecycle();
    if (--life.buildDepth == 0) life.FinishBuild();
}

}  // namespace engine
