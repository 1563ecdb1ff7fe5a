/*
 * Draws a lock layout from the database within the script's difficulty bounds, or takes one back
 * from a saved record. Either way the pieces are copied and pass CheckLayout before the state is
 * returned, so InitializeData never stores a layout that failed it. Skin and ability always come
 * from the script.
 */
#include "puzzles/Actions/DisplayLockPuzzle.h"

#include "puzzles/Host/PuzzleViewController.h"
#include "session/Models/VorDBManager.h"

namespace Qor::Vor::Actions {

void DisplayLockPuzzle::Describe(engine::assets::TypeBuilder<DisplayLockPuzzle>& t) {
    DisplayPuzzleBase::Describe(t);
    t.Field("DifficultyMin", &DisplayLockPuzzle::DifficultyMin)
        .Field("DifficultyMax", &DisplayLockPuzzle::DifficultyMax)
        .Field("PuzzleSkin", &DisplayLockPuzzle::PuzzleSkin)
        .Field("AbilityType", &DisplayLockPuzzle::AbilityType);
}

std::shared_ptr<DisplayLockPuzzle::DataType> DisplayLockPuzzle::FromParameters() const {
    auto data = std::make_shared<DataType>();
    data->AbilityType = AbilityType;
    data->PuzzleSkin = PuzzleSkin;
    return data;
}

// Null with an empty reason means no database or no matching model; InitializeData then closes the
// puzzle as unsolved without logging an error. A model that fails the check fills in the reason,
// which is logged.
std::shared_ptr<DisplayLockPuzzle::DataType> DisplayLockPuzzle::MakeNewData(std::string& why) {
    const VorDatabase* db = VorDBManager::DB();
    const LockPuzzleModel* model = db ? db->GetRandomLockPuzzle(DifficultyMin, DifficultyMax) : nullptr;
    if (!model) return nullptr;
    auto data = FromParameters();
    // New records: the puzzle replaces elements, and the model stays as it is for the whole run.
    for (const auto& piece : model->PuzzlePieces)
        data->PuzzlePieces.push_back(std::make_shared<LockPuzzlePieceBase::PuzzlePieceData>(piece));
    if (std::string fault = LockPuzzleManagerBase::CheckLayout(data->PuzzlePieces); !fault.empty()) {
        why = "the lock layout " + model->name() + " cannot be played: " + fault;
        return nullptr;
    }
    data->ReferenceID = model->name();
    return data;
}

// An empty layout counts as nothing saved and gives no warning, unlike a layout that fails the
// check. In both cases the caller goes on to MakeNewData.
std::shared_ptr<DisplayLockPuzzle::DataType> DisplayLockPuzzle::RestoreData(const SavedPuzzleLock& saved,
                                                                             std::string& why) {
    if (saved.CurrentLayout.empty()) return nullptr;
    why = LockPuzzleManagerBase::CheckLayout(saved.CurrentLayout);
    if (!why.empty()) return nullptr;
    auto data = FromParameters();
    // Copies again, so moves in the running puzzle do not alter the record.
    data->PuzzlePieces = DeepCopy(saved.CurrentLayout);
    return data;
}

// Without state the record's layout is cleared, which RestoreData later reads as nothing saved.
void DisplayLockPuzzle::WriteLayout(SavedPuzzleLock& saved) const {
    saved.CurrentLayout = _data ? DeepCopy(_data->PuzzlePieces) : LockLayout{};
}

void DisplayLockPuzzle::StartPuzzle() {
    OpenOnHost([this](ClosedCallback done) { return PuzzleViewController::StartLockPuzzle(_data, std::move(done)); });
}

}  // namespace Qor::Vor::Actions
