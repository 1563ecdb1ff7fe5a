#pragma once
// DisplayPuzzleKind<Data, Saved>: the flow that every puzzle action shares, over its state record
// and its saved record. A kind says how it makes new state, restores saved state and writes its
// layout into a saved record; the registry never needs to know the kinds.

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "puzzles/Actions/DisplayPuzzleBase.h"
#include "puzzles/Registry/Vor_PuzzleManager.h"

namespace Qor::Vor::Actions {

template <class Data, class Saved>
class DisplayPuzzleKind : public DisplayPuzzleBase {
public:
    using DataType = Data;
    using SavedType = Saved;

    /// The state record; null until first needed, and again after a solve.
    std::shared_ptr<Data> _data;

    void InitializeData() override {
        if (_data) return;
        if (SavedPuzzle* saved = Vor_PuzzleManager::GetSavedPuzzle(this)) {
            std::string why;
            if (InitializeData(*saved, why)) return;
            if (!why.empty()) engine::Log::Warning("The saved puzzle of " + Where() + " is not used: " + why);
        }
        std::string why;
        std::shared_ptr<Data> data = MakeNewData(why);
        if (!data) {
            // No model to play (or one that cannot be played): the script goes on as after a give-up.
            if (!why.empty()) engine::Log::Error("No puzzle for " + Where() + ": " + why);
            OnPuzzleClosed(false);
            return;
        }
        data->TotalMoves = 0;
        data->Completed = false;
        _data = std::move(data);
        Vor_PuzzleManager::RegisterPuzzle(this);
    }

    bool InitializeData(const SavedPuzzle& saved, std::string& why) override {
        const auto* record = dynamic_cast<const Saved*>(&saved);
        if (!record) return false;
        std::shared_ptr<Data> data = RestoreData(*record, why);
        if (!data) return false;
        data->TotalMoves = record->TotalMoves;
        data->Completed = record->Completed;
        _data = std::move(data);
        return true;
    }

    void OnUnregisterPuzzle() override { _data.reset(); }
    bool HasData() const override { return _data != nullptr; }
    int TotalMoves() const override { return _data ? _data->TotalMoves : 0; }
    bool Completed() const override { return _data && _data->Completed; }
    std::shared_ptr<SavedPuzzle> CreateSavedRecord() const override { return std::make_shared<Saved>(); }
    void FillSavedRecord(SavedPuzzle& record) const override {
        record.TotalMoves = TotalMoves();
        record.Completed = Completed();
        if (auto* own = dynamic_cast<Saved*>(&record)) WriteLayout(*own);
    }

protected:
    /// New state from the script's parameters (and a content model); null with `why` empty when
    /// there is no model, with `why` set when the model cannot be played.
    virtual std::shared_ptr<Data> MakeNewData(std::string& why) = 0;
    /// State from a saved record of the kind; null when it has no layout (`why` empty) or its
    /// layout does not fit the kind or the script (`why` set).
    virtual std::shared_ptr<Data> RestoreData(const Saved& saved, std::string& why) = 0;
    /// The layout of `_data` (none without state) as new element records.
    virtual void WriteLayout(Saved& saved) const = 0;
};

/// Copies of the elements of a layout, so a saved record shares nothing with live state.
template <class C>
C DeepCopy(const C& layout) {
    using T = typename C::value_type::element_type;
    C copy;
    copy.reserve(layout.size());
    for (const auto& e : layout) copy.push_back(e ? std::make_shared<T>(*e) : nullptr);
    return copy;
}

}  // namespace Qor::Vor::Actions
