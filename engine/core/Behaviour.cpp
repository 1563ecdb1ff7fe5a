/*
 * Ties a behaviour's enabled flag, routines and destruction to the world's lifecycle and
 * scheduler. Routine status records are shared with the handles given out, and the list kept here
 * lets the behaviour stop what it started.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Only the flag is carried over; list slots, start state and routines take their defaults, since
// the copy is on no list yet.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() {
    if (World::Exists() && World::Current().hasLifecycle()) {
        StopAllCoroutines();
        World::Current().lifecycle().RemoveFromAll(this);
    }
}

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject() && !destroyingOrDead()) World::Current().lifecycle().RefreshBehaviour(this);
}

bool Behaviour::destroyingOrDead() const { return !IsAlive(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !IsAlive()) return {};
    if (!gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    // Drop records of finished routines so long-lived behaviours do not grow the list.
    std::erase_if(routines_, [](const auto& s) { return s->done || s->stopped; });
    auto status = World::Current().scheduler().Start(std::move(routine), this);
    // The first step has already run inside Start, so a routine that finished there needs no
    // record.
    if (status && !status->done && !status->stopped) routines_.push_back(status);
    return RoutineHandle(status);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { handle.Stop(); }

void Behaviour::StopAllCoroutines() {
    // Moved out first, so code reached through Stop can change routines_ without disturbing this
    // loop.
    auto routines = std::move(routines_);
    routines_.clear();
    if (!World::Exists()) return;
    for (auto& s : routines) World::Current().scheduler().Stop(s);
}

}  // namespace engine
