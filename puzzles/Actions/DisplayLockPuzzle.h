/*
 * Declares the lock kind on top of DisplayPuzzleKind, which owns the state in _data and calls the
 * protected overrides to make, restore and save it.
 */
#pragma once
// DisplayLockPuzzle: opens a lock puzzle drawn from the content database's lock layouts.

#include "puzzles/Actions/DisplayPuzzleKind.h"
#include "puzzles/LockPuzzle/LockPuzzleData.h"

namespace Qor::Vor::Actions {

class DisplayLockPuzzle final : public DisplayPuzzleKind<LockPuzzleManagerBase::LockPuzzleData, SavedPuzzleLock> {
public:
    static void Describe(engine::assets::TypeBuilder<DisplayLockPuzzle>& t);

    // Both bounds go unchanged to the database's random pick; they play no part when a saved
    // layout is restored.
    int DifficultyMin = 0;
    int DifficultyMax = 0;
    LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin PuzzleSkin = LockPuzzleManagerBase::LockPuzzleData::LockPuzzleSkin::Wooden;
    PuzzleAbilityType AbilityType = PuzzleAbilityType::Strength;

    void StartPuzzle() override;
    // Points into the live state, so it must be fetched again after a solve, which resets _data.
    const LockLayout* CurrentLayout() const { return _data ? &_data->PuzzlePieces : nullptr; }

protected:
    std::shared_ptr<DataType> MakeNewData(std::string& why) override;
    std::shared_ptr<DataType> RestoreData(const SavedPuzzleLock& saved, std::string& why) override;
    void WriteLayout(SavedPuzzleLock& saved) const override;

private:
    std::shared_ptr<DataType> FromParameters() const;
};

}  // namespace Qor::Vor::Actions
