#pragma once
// The lock puzzle's cell and block components (no namespace, as their saved record's name). A
// block follows the one pointer that pressed it and slides along its own line only.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Events.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UISprite.h"
#include "puzzles/LockPuzzle/LockPuzzleData.h"

class LockPuzzleSocket : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<LockPuzzleSocket>& t) {
        t.Field("LocationX", &LockPuzzleSocket::LocationX).Field("LocationY", &LockPuzzleSocket::LocationY);
    }
    bool IsOccupied = false;
    int LocationX = 0;
    int LocationY = 0;
};

class LockPuzzlePiece : public engine::Behaviour, public LockPuzzlePieceBase, public engine::ui::UIEventHandler {
public:
    static void Describe(engine::assets::TypeBuilder<LockPuzzlePiece>& t) {
        t.Field("TweenPos", &LockPuzzlePiece::TweenPos).Field("PuzzleSprite", &LockPuzzlePiece::PuzzleSprite);
    }

    engine::Event<LockPuzzlePiece*> Selected, Deselected;
    float MinDragPos = 0.0f;
    float MaxDragPos = 0.0f;
    DragDirection Direction = DragDirection::Horizontal;
    int PieceNum = 0;
    engine::Ref<engine::ui::TweenPosition> TweenPos;
    engine::Ref<engine::ui::UISprite> PuzzleSprite;
    int PieceLength = 2;
    int PiecePosX = 0;
    int PiecePosY = 0;
    bool IsGoalPiece = false;
    /// The grid's cell spacing, which sizes the block around its anchor cell.
    glm::vec2 CellSpacing{100.0f, 100.0f};

    /// Sizes the block along its line, its anchor cell under the transform.
    void Initialize();
    void SetDragLimits(const LockPuzzleSocket* min, const LockPuzzleSocket* max);
    void TweenToSocket(const LockPuzzleSocket* socket);
    /// Solved: no block moves any more.
    void LockPuzzleCompleted();
    PuzzlePieceData GetPieceData() const;
    bool IsInteractable() const { return _isInteractable && !_completed; }
    bool IsDragging() const { return _dragging; }

    bool Handles(engine::ui::UIEventType type) const override;

protected:
    engine::ui::EventFilter OnPress(const engine::ui::PressEvent& e) override;
    engine::ui::EventFilter OnDragStart(const engine::ui::DragStartEvent& e) override;
    engine::ui::EventFilter OnDrag(const engine::ui::DragEvent& e) override;
    engine::ui::EventFilter OnDragEnd(const engine::ui::DragEndEvent& e) override;

private:
    engine::Routine CoroutineTween(glm::vec3 target);
    bool Accepts(const engine::ui::UIEvent& e) const;
    int Axis() const { return Direction == DragDirection::Horizontal ? 0 : 1; }

    bool _isInteractable = true;
    bool _completed = false;
    bool _pressed = false;
    bool _dragging = false;
    int _touchId = 0;
};
