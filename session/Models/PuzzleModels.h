#pragma once
// The puzzle layouts of the content database. The lookups read only `Difficulty` and `Size`; each
// kind's layout joins these records with the puzzles themselves.

#include "puzzles/PicturePuzzle/PicturePuzzleManager.h"
#include "puzzles/TowerPuzzle/TowerPuzzleManager.h"
#include "session/Models/ContentRecord.h"

class PuzzleModel : public ContentRecord {
public:
    template <class B>
    static void Describe(B& t) {
        ContentRecord::Describe(t);
        t.Field("Difficulty", &PuzzleModel::Difficulty);
    }
    int Difficulty = 0;
};

class SlidePuzzleModel : public PuzzleModel {
public:
    static void Describe(engine::assets::TypeBuilder<SlidePuzzleModel>& t) {
        PuzzleModel::Describe(t);
        t.Field("Size", &SlidePuzzleModel::Size);
    }
    PicturePuzzleManager::PicturePuzzleType Size = PicturePuzzleManager::PicturePuzzleType::Puzzle3x3;
};

class LockPuzzleModel : public PuzzleModel {};

class TowerPuzzleModel : public PuzzleModel {
public:
    static void Describe(engine::assets::TypeBuilder<TowerPuzzleModel>& t) {
        PuzzleModel::Describe(t);
        t.Field("Size", &TowerPuzzleModel::Size);
    }
    TowerPuzzleManager::TowerPuzzleType Size = TowerPuzzleManager::TowerPuzzleType::Height_4;
};

class PipePuzzleModel : public PuzzleModel {};
