#pragma once
// TowerPuzzleZone: one of the tower puzzle's three columns: a stack of blocks from the bottom up,
// and the highlight that marks it as the drop target.

#include <list>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Events.h"
#include "puzzles/TowerPuzzle/TowerPuzzleData.h"
#include "puzzles/TowerPuzzle/TowerPuzzleBlock.h"

namespace Qor::Vor {

class TowerPuzzleZone : public engine::Behaviour, public engine::ui::UIEventHandler {
public:
    using TowerPuzzleType = TowerPuzzleManagerBase::TowerPuzzleType;
    static void Describe(engine::assets::TypeBuilder<TowerPuzzleZone>& t) {
        t.Field("BottomPieceLocation", &TowerPuzzleZone::BottomPieceLocation)
            .Field("SpriteHighlight", &TowerPuzzleZone::SpriteHighlight);
    }

    /// The block step of a height in units (0 for an unknown one).
    static float BlockStep(TowerPuzzleType type);

    engine::Event<TowerPuzzleZone*> HoverPiece;
    /// Where the lowest block's base sits.
    engine::Ref<engine::GameObject> BottomPieceLocation;
    engine::Ref<engine::GameObject> SpriteHighlight;

    /// The stack from `numbers` (top to bottom), taking `blocks[number]`; numbers without a block
    /// are refused with an error.
    void SetupZone(const std::vector<int>* numbers, const std::vector<engine::Ref<TowerPuzzlePiece>>* blocks,
                   TowerPuzzleType type);
    void SetUpPiece(TowerPuzzlePiece* block);
    void AddTopPiece(TowerPuzzlePiece* block);
    void RemoveTopPiece(TowerPuzzlePiece* block);
    /// The block numbers from top to bottom.
    std::vector<int> GetTowerPieces() const;
    void SetHighlight(bool on);
    /// The top block's number, 10 for an empty zone.
    int CheckTopPiece() const;
    bool isValidZone(const TowerPuzzlePiece* block) const {
        return block && block->TowerPieceNum < CheckTopPiece();
    }
    std::size_t Count() const { return _myPieces.size(); }

    bool Handles(engine::ui::UIEventType type) const override {
        return type == engine::ui::UIEventType::DragOver || type == engine::ui::UIEventType::DragOut;
    }

protected:
    engine::ui::EventFilter OnDragOver(const engine::ui::DragOverEvent& e) override;
    engine::ui::EventFilter OnDragOut(const engine::ui::DragOutEvent& e) override;

private:
    std::list<engine::Ref<TowerPuzzlePiece>> _myPieces;  ///< bottom first
    TowerPuzzleType _puzzleType = TowerPuzzleType::Height_4;
};

}  // namespace Qor::Vor
