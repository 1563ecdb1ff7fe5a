/*
 * Defines puzzle layouts as data records: a shared base carries the difficulty, and one derived
 * record per kind of puzzle adds its own fields. Each derived Describe calls the base one first,
 * so the difficulty is bound the same way for every kind. Sizes and element lists are separate
 * fields that nothing here derives from each other, so the data must keep them in step.
 */
#pragma once
// The puzzle layouts of the content database. The lookups read only `Difficulty` and `Size`; the
// layouts' element records belong to the puzzles.

#include <vector>

#include "puzzles/LockPuzzle/LockPuzzleData.h"
#include "puzzles/PicturePuzzle/PicturePuzzleData.h"
#include "puzzles/PipePuzzle/PipePuzzleData.h"
#include "puzzles/TowerPuzzle/TowerPuzzleData.h"
#include "session/Models/ContentRecord.h"

class PuzzleModel : public ContentRecord {
public:
    // A template because each derived Describe passes a builder for its own type; a parameter
    // fixed to PuzzleModel's builder would not accept those.
    template <class B>
    static void Describe(B& t) {
        ContentRecord::Describe(t);
        t.Field("Difficulty", &PuzzleModel::Difficulty);
    }
    int Difficulty = 0;
};

// Layout is indexed by position and holds tile numbers, not the reverse: in a list starting {2, 0,
// 1}, position 0 holds tile 2.
class SlidePuzzleModel : public PuzzleModel {
public:
    static void Describe(engine::assets::TypeBuilder<SlidePuzzleModel>& t) {
        PuzzleModel::Describe(t);
        t.Field("Size", &SlidePuzzleModel::Size).Field("Layout", &SlidePuzzleModel::Layout);
    }
    Qor::Vor::PicturePuzzleManagerBase::PicturePuzzleType Size = Qor::Vor::PicturePuzzleManagerBase::PicturePuzzleType::Puzzle3x3;
    /// The scrambled layout: the tile on each position.
    std::vector<int> Layout;
};

class LockPuzzleModel : public PuzzleModel {
public:
    static void Describe(engine::assets::TypeBuilder<LockPuzzleModel>& t) {
        PuzzleModel::Describe(t);
        t.Field("PuzzlePieces", &LockPuzzleModel::PuzzlePieces);
    }
    // The length of this list is the number of pieces; there is no separate count to update.
    std::vector<LockPuzzlePieceBase::PuzzlePieceData> PuzzlePieces;
};

class TowerPuzzleModel : public PuzzleModel {
public:
    static void Describe(engine::assets::TypeBuilder<TowerPuzzleModel>& t) {
        PuzzleModel::Describe(t);
        t.Field("Size", &TowerPuzzleModel::Size)
            .Field("Zone_1", &TowerPuzzleModel::Zone_1)
            .Field("Zone_2", &TowerPuzzleModel::Zone_2)
            .Field("Zone_3", &TowerPuzzleModel::Zone_3);
    }
    // Independent of the zone lists: changing the height adds or removes no block, so edit both
    // together.
    Qor::Vor::TowerPuzzleManagerBase::TowerPuzzleType Size = Qor::Vor::TowerPuzzleManagerBase::TowerPuzzleType::Height_4;
    /// The block numbers of each zone, top to bottom.
    std::vector<int> Zone_1, Zone_2, Zone_3;
};

class PipePuzzleModel : public PuzzleModel {
public:
    using Edge = Qor::Vor::PipePuzzleManagerBase::PipePuzzleEdgeConnection;
    static void Describe(engine::assets::TypeBuilder<PipePuzzleModel>& t) {
        PuzzleModel::Describe(t);
        t.Field("Start_Left", &PipePuzzleModel::Start_Left)
            .Field("Exit_Right", &PipePuzzleModel::Exit_Right)
            .Field("Layout", &PipePuzzleModel::Layout);
    }
    // Start and exit are stored, not worked out from Layout; both are Middle until set, and
    // editing tiles leaves them as they were.
    Edge Start_Left = Edge::Middle;
    Edge Exit_Right = Edge::Middle;
    std::vector<Qor::Vor::PipePuzzleManagerBase::PipeTileData> Layout;
};
