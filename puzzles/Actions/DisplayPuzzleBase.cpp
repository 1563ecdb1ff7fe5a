/*
 * Runs a puzzle action from entering its state to sending the outcome event. OnEnter obtains the
 * state and starts the kind's puzzle, OpenOnHost passes the host a guarded callback, and
 * OnPuzzleClosed turns the result into an event.
 */
#include "puzzles/Actions/DisplayPuzzleBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/input/Input.h"
#include "framework/Tools/QorTools.h"
#include "puzzles/Registry/Vor_PuzzleManager.h"

namespace Qor::Vor::Actions {

void DisplayPuzzleBase::OnEnter() {
    InitializeData();
    // InitializeData may already have closed the puzzle and sent FailEvent; having no data then
    // keeps StartPuzzle from running.
    if (HasData()) StartPuzzle();
}

void DisplayPuzzleBase::OnPuzzleClosed(bool completed) {
    engine::Log::Info("Puzzle " + Where() + (completed ? ": solved" : ": closed unsolved"));
    engine::Input::setMultiTouchEnabled(true);
    engine::fsm::EventId event = FailEvent;
    // Only a solve drops the registry entry and the state. After an unsolved close _data stays, so
    // entering the state again resumes the same puzzle.
    if (completed) {
        Vor_PuzzleManager::UnregisterPuzzle(this);
        OnUnregisterPuzzle();
        event = CompletedEvent;
    }
    SendEvent(event);
}

void DisplayPuzzleBase::OpenOnHost(const std::function<bool(ClosedCallback)>& start) {
    engine::Input::setMultiTouchEnabled(false);
    // A weak reference, so a waiting callback does not keep the token alive.
    std::weak_ptr<engine::detail::LifeToken> life = machine() ? machine()->life() : nullptr;
    ClosedCallback done = [this, life](bool completed) {
        // The script's scene may have gone while the puzzle showed.
        if (auto alive = life.lock(); alive && alive->alive) OnPuzzleClosed(completed);
    };
    if (!start(std::move(done))) {
        engine::Log::Error("No puzzle host for " + Where() + "; the puzzle closes unsolved");
        OnPuzzleClosed(false);
    }
}

std::string DisplayPuzzleBase::Where() const {
    const engine::GameObject* object = owner();
    const engine::fsm::State* s = state();
    return (object ? QorTools::GetFullName(object) : std::string("(no object)")) + "/" + (s ? s->name() : std::string());
}

}  // namespace Qor::Vor::Actions
