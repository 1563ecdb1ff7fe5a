#pragma once
// DisplayPuzzleBase: the script action that opens a puzzle when its state is entered and sends
// CompletedEvent or FailEvent when it closes. The kinds add their parameters, their state record
// and how they make, save and restore it (DisplayPuzzleKind).

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "puzzles/Registry/SavedPuzzle.h"

namespace Qor::Vor::Actions {

class DisplayPuzzleBase : public engine::fsm::Action {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("FailEvent", &DisplayPuzzleBase::FailEvent).Field("CompletedEvent", &DisplayPuzzleBase::CompletedEvent);
    }

    engine::fsm::EventId FailEvent;
    engine::fsm::EventId CompletedEvent;

    void OnEnter() override;
    /// The host's callback: multi-touch on again, then the event of the outcome.
    void OnPuzzleClosed(bool completed);

    /// Makes sure the action holds its state: its own, its registry record's, or new.
    virtual void InitializeData() = 0;
    /// Opens the puzzle on the state; without a puzzle host it closes at once as unsolved.
    virtual void StartPuzzle() = 0;
    virtual void OnUnregisterPuzzle() = 0;

    // --- what the registry asks of a kind ---
    virtual bool HasData() const = 0;
    virtual int TotalMoves() const = 0;
    virtual bool Completed() const = 0;
    /// A new, empty record of the kind's saved class.
    virtual std::shared_ptr<SavedPuzzle> CreateSavedRecord() const = 0;
    /// Copies moves, completion and a deep copy of the layout into the record (of the kind's class).
    virtual void FillSavedRecord(SavedPuzzle& record) const = 0;
    /// Builds the state from a saved record. False (nothing changed, `why` set when the record is
    /// of the kind but its layout does not fit) when it is not of the kind or its layout is unfit.
    virtual bool InitializeData(const SavedPuzzle& saved, std::string& why) = 0;

    /// "object/state", for messages.
    std::string Where() const;

protected:
    using ClosedCallback = std::function<void(bool)>;
    /// Multi-touch off, then `start(callback)` opens the puzzle on the host; when it cannot (no
    /// host), an error and a close as unsolved at once, so the script never waits for ever.
    void OpenOnHost(const std::function<bool(ClosedCallback)>& start);
};

}  // namespace Qor::Vor::Actions
