#pragma once
// Stands for the registry of puzzles in progress until the puzzles land: the base of their save
// records, a save that has nothing to give (null) and a load that restores nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Formatter.h"

namespace Qor::Vor {

/// A puzzle in progress in the binary save (stream class "Qor.Vor.SavedPuzzle"); each kind of
/// puzzle adds its layout in a subclass.
struct SavedPuzzle {
    virtual ~SavedPuzzle() = default;
    std::optional<std::string> GameObjectName;
    std::int32_t FSMIndex = 0;
    std::optional<std::string> StateName;
    std::int32_t TotalMoves = 0;
    bool Completed = false;
};

inline void describe(engine::nrbf::ClassDef<SavedPuzzle>& c) {
    c.name("Qor.Vor.SavedPuzzle")
        .member("GameObjectName", &SavedPuzzle::GameObjectName)
        .member("FSMIndex", &SavedPuzzle::FSMIndex)
        .member("StateName", &SavedPuzzle::StateName)
        .member("TotalMoves", &SavedPuzzle::TotalMoves)
        .member("Completed", &SavedPuzzle::Completed);
}

using SavedPuzzles = std::vector<std::shared_ptr<SavedPuzzle>>;

}  // namespace Qor::Vor

class Vor_PuzzleManager {
public:
    static std::optional<Qor::Vor::SavedPuzzles> Save() { return std::nullopt; }
    static void Load(const std::optional<Qor::Vor::SavedPuzzles>& /*savedPuzzleData*/) {}
};
