#pragma once
// Vor_PuzzleManager: the registry of the puzzles in progress, one entry per puzzle script action
// with a saved record of the action's kind. The save layer takes the records with Save and hands
// them back with Load; an action finds its record again by the object, machine and state it sits in.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "puzzles/Registry/SavedPuzzle.h"

namespace engine::detail {
struct LifeToken;
}

namespace Qor::Vor {

namespace Actions {
class DisplayPuzzleBase;
}

class Vor_PuzzleManager : public SingletonBehaviour<Vor_PuzzleManager> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_PuzzleManager>&) {}

    /// Adds the action with a new record of its kind; nothing for null or a registered action.
    static void RegisterPuzzle(Actions::DisplayPuzzleBase* puzzle);
    static void UnregisterPuzzle(Actions::DisplayPuzzleBase* puzzle);
    /// The action's record; null without a registry or an entry. Valid during the current call.
    static SavedPuzzle* GetSavedPuzzle(const Actions::DisplayPuzzleBase* puzzleAction);
    /// Every record brought up to date, as copies the caller may serialize on another thread
    /// while play goes on; nullopt when there is no registry.
    static std::optional<SavedPuzzleArray> Save();
    /// Replaces the registry with the matching records of a loaded save and gives each matched
    /// action its state; nullopt (a null array) leaves the registry as it is.
    static void Load(const std::optional<SavedPuzzleArray>& savedPuzzleData);

    /// Entries in registration order (tests and the save's benchmark).
    std::size_t EntryCount() const { return _allInProgressPuzzles ? _allInProgressPuzzles->size() : 0; }

protected:
    void Initialize() override {}

private:
    struct Entry {
        Actions::DisplayPuzzleBase* action = nullptr;
        /// The action's machine; the entry is skipped once it is gone.
        std::weak_ptr<engine::detail::LifeToken> life;
        std::shared_ptr<SavedPuzzle> record;
        bool Alive() const;
    };
    static Vor_PuzzleManager* Ready();
    Entry* Find(const Actions::DisplayPuzzleBase* action);
    /// The first enabled puzzle action of the saved record's place; null when it names none.
    static Actions::DisplayPuzzleBase* FindAction(const SavedPuzzle& record);

    /// In registration order; null until the first registration or load.
    std::optional<std::vector<Entry>> _allInProgressPuzzles;
};

}  // namespace Qor::Vor
