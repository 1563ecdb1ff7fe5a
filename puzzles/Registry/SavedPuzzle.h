#pragma once
// The saved records of the puzzles in progress, written into the binary save by class and member
// name ("Qor.Vor.SavedPuzzleCode", ...). One kind per puzzle action; the base serves an action of
// an unknown kind. Each kind's action makes, fills and reads its own record (DisplayPuzzleBase).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/CodePuzzle/CodePuzzleData.h"
#include "puzzles/LockPuzzle/LockPuzzleData.h"
#include "puzzles/PipePuzzle/PipePuzzleData.h"
#include "puzzles/RotatePuzzle/RotatePuzzleData.h"
#include "puzzles/TowerPuzzle/TowerPuzzleData.h"

namespace engine::nrbf {
class Formatter;
}

namespace Qor::Vor {

struct SavedPuzzle {
    virtual ~SavedPuzzle() = default;
    /// A copy whose members can be read on another thread while this record is filled again.
    virtual std::shared_ptr<SavedPuzzle> Clone() const { return std::make_shared<SavedPuzzle>(*this); }
    /// Full hierarchy name of the object that owns the action's state machine.
    std::optional<std::string> GameObjectName;
    /// The machine's index among that object's saved machines; 0 without a state-machine save.
    int FSMIndex = 0;
    std::optional<std::string> StateName;
    int TotalMoves = 0;
    bool Completed = false;

    /// "object/state (machine n)", for messages.
    std::string Where() const;
};

template <class Self>
struct SavedPuzzleKind : SavedPuzzle {
    std::shared_ptr<SavedPuzzle> Clone() const override { return std::make_shared<Self>(static_cast<const Self&>(*this)); }
};

struct SavedPuzzleSlide : SavedPuzzleKind<SavedPuzzleSlide> {
    std::vector<int> CurrentLayout;
};
struct SavedPuzzleLock : SavedPuzzleKind<SavedPuzzleLock> {
    LockLayout CurrentLayout;
};
struct SavedPuzzleCode : SavedPuzzleKind<SavedPuzzleCode> {
    CodeGuessHistory GuessHistory;
    engine::nrbf::List<int> Solution;
};
struct SavedTowerPuzzle : SavedPuzzleKind<SavedTowerPuzzle> {
    TowerPuzzleManagerBase::Zones CurrentLayout;
};
struct SavedPuzzleRotate : SavedPuzzleKind<SavedPuzzleRotate> {
    std::vector<std::shared_ptr<RotatePuzzleManagerBase::RotateDialData>> CurrentLayout;
};
struct SavedPuzzlePipe : SavedPuzzleKind<SavedPuzzlePipe> {
    std::vector<std::shared_ptr<PipePuzzleManagerBase::PipeTileData>> CurrentLayout;
    PipePuzzleManagerBase::PipePuzzleEdgeConnection Start_Left = PipePuzzleManagerBase::PipePuzzleEdgeConnection::Middle;
    PipePuzzleManagerBase::PipePuzzleEdgeConnection Exit_Right = PipePuzzleManagerBase::PipePuzzleEdgeConnection::Middle;
};

using SavedPuzzleArray = std::vector<std::shared_ptr<SavedPuzzle>>;

void describe(engine::nrbf::ClassDef<SavedPuzzle>& c);
void describe(engine::nrbf::ClassDef<SavedPuzzleSlide>& c);
void describe(engine::nrbf::ClassDef<SavedPuzzleLock>& c);
void describe(engine::nrbf::ClassDef<SavedPuzzleCode>& c);
void describe(engine::nrbf::ClassDef<SavedTowerPuzzle>& c);
void describe(engine::nrbf::ClassDef<SavedPuzzleRotate>& c);
void describe(engine::nrbf::ClassDef<SavedPuzzlePipe>& c);

/// Adds the puzzle records (the six kinds reach the save only through base pointers) to the
/// save's serializer; the game's save layer calls it from its DescribeRecords.
void DescribePuzzleRecords(engine::nrbf::Formatter& formatter);

}  // namespace Qor::Vor
