/*
 * Keeps the list of puzzles in progress, each entry joining a display action to its saved record
 * and to a token for the life of the action's machine. Actions enter through RegisterPuzzle or are
 * found again by Load, and leave through UnregisterPuzzle. Save refreshes the records of living
 * actions and hands out copies. The action pointer is not owned, so Alive must be asked before it
 * is followed.
 */
#include "puzzles/Registry/Vor_PuzzleManager.h"

#include "engine/core/Log.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/fsm/State.h"
#include "framework/Common/Serialization/FsmSerializer.h"
#include "framework/Tools/QorTools.h"
#include "puzzles/Actions/DisplayPuzzleBase.h"

namespace Qor::Vor {

using Actions::DisplayPuzzleBase;

// The token is held weakly, so it fails once the machine has released it or has marked it as no
// longer alive. An entry made without a machine has an empty token and counts as not alive.
bool Vor_PuzzleManager::Entry::Alive() const {
    auto token = life.lock();
    return token && token->alive;
}

Vor_PuzzleManager* Vor_PuzzleManager::Ready() {
    if (!s_initialized || !s_instance) {
        engine::Log::Error("Manager not initialized yet");
        return nullptr;
    }
    return s_instance.get();
}

// Compares addresses without following them. The Alive test keeps a new action from matching a
// dead entry that happens to hold the same address.
Vor_PuzzleManager::Entry* Vor_PuzzleManager::Find(const DisplayPuzzleBase* action) {
    if (!_allInProgressPuzzles) return nullptr;
    for (Entry& e : *_allInProgressPuzzles)
        if (e.action == action && e.Alive()) return &e;
    return nullptr;
}

void Vor_PuzzleManager::RegisterPuzzle(DisplayPuzzleBase* puzzle) {
    if (!puzzle) return;
    Vor_PuzzleManager* self = Ready();
    if (!self) return;
    if (!self->_allInProgressPuzzles) self->_allInProgressPuzzles.emplace();
    // A puzzle that Load has already restored keeps its saved record instead of getting a fresh
    // one.
    if (self->Find(puzzle)) return;

    auto record = puzzle->CreateSavedRecord();
    const engine::GameObject* owner = puzzle->owner();
    record->GameObjectName = owner ? QorTools::GetFullName(owner) : std::string();
    record->StateName = puzzle->state() ? puzzle->state()->name() : std::string();
    if (auto* serializer = owner ? owner->GetComponent<Qor::Common::FsmSerializer>() : nullptr) {
        record->FSMIndex = serializer->IndexOfFSM(puzzle->machine());
        // A failed lookup is only logged: the entry is still added, but FindAction rejects a
        // negative index when the record is loaded.
        if (record->FSMIndex < 0)
            engine::Log::Error("Invalid index found for DisplayPuzzleBase: " + record->GameObjectName.value_or("") +
                               " state " + record->StateName.value_or(""));
    }
    Entry entry;
    entry.action = puzzle;
    if (puzzle->machine()) entry.life = puzzle->machine()->life();
    entry.record = std::move(record);
    self->_allInProgressPuzzles->push_back(std::move(entry));
}

void Vor_PuzzleManager::UnregisterPuzzle(DisplayPuzzleBase* puzzle) {
    if (!puzzle) return;
    Vor_PuzzleManager* self = Ready();
    if (!self || !self->_allInProgressPuzzles) return;
    // Matches by address alone, so entries whose machine is gone are removed as well.
    std::erase_if(*self->_allInProgressPuzzles, [&](const Entry& e) { return e.action == puzzle; });
}

// Returns null without logging when there is no manager or no living entry. The record stays owned
// by the list.
SavedPuzzle* Vor_PuzzleManager::GetSavedPuzzle(const DisplayPuzzleBase* puzzleAction) {
    if (!InstanceExists()) return nullptr;
    Entry* e = s_instance->Find(puzzleAction);
    return e ? e->record.get() : nullptr;
}

std::optional<SavedPuzzleArray> Vor_PuzzleManager::Save() {
    // No list at all gives nullopt, while a list that has been emptied gives an empty array.
    if (!InstanceExists() || !s_instance->_allInProgressPuzzles) return std::nullopt;
    SavedPuzzleArray out;
    for (Entry& e : *s_instance->_allInProgressPuzzles) {
        // An action whose scene went keeps the record it had at its last save.
        if (e.Alive()) e.action->FillSavedRecord(*e.record);
        out.push_back(e.record->Clone());
    }
    return out;
}

// Retraces the path stored by RegisterPuzzle: object name, machine index, state name, then the
// first enabled puzzle action in that state. A break anywhere in the path gives null.
DisplayPuzzleBase* Vor_PuzzleManager::FindAction(const SavedPuzzle& record) {
    if (!record.GameObjectName || record.GameObjectName->empty()) return nullptr;
    // Rooted, so a name without "/" means a root object and not any object of that name.
    const engine::GameObject* object = engine::GameObject::Find("/" + *record.GameObjectName);
    if (!object) return nullptr;
    const auto machines = object->GetComponents<engine::fsm::MachineComponent>();
    if (record.FSMIndex < 0 || record.FSMIndex >= static_cast<int>(machines.size())) return nullptr;
    const engine::fsm::State* state = machines[record.FSMIndex]->machine().FindState(record.StateName.value_or(""));
    if (!state) return nullptr;
    for (const auto& action : state->actions())
        if (auto* puzzle = dynamic_cast<DisplayPuzzleBase*>(action.get()); puzzle && puzzle->enabled()) return puzzle;
    return nullptr;
}

void Vor_PuzzleManager::Load(const std::optional<SavedPuzzleArray>& savedPuzzleData) {
    if (!InstanceExists() || !savedPuzzleData) return;
    Vor_PuzzleManager& self = *s_instance;
    // Replaces the current list, so earlier entries are gone even if no record can be restored.
    // Without saved data the function has already returned and the list stands.
    self._allInProgressPuzzles.emplace();
    for (const auto& record : *savedPuzzleData) {
        if (!record || record->Completed) continue;
        DisplayPuzzleBase* action = FindAction(*record);
        // When two records lead to the same living action, the first one restored wins.
        if (!action || self.Find(action)) continue;
        std::string why;
        if (!action->InitializeData(*record, why)) {
            // An action may refuse a record without giving a reason; it is then dropped silently.
            if (!why.empty())
                engine::Log::Warning("The saved puzzle of " + record->Where() + " is dropped: " + why);
            continue;
        }
        Entry entry;
        entry.action = action;
        if (action->machine()) entry.life = action->machine()->life();
        // Shares the loaded record rather than copying it, so the next Save fills this same
        // object.
        entry.record = record;
        self._allInProgressPuzzles->push_back(std::move(entry));
    }
}

}  // namespace Qor::Vor
