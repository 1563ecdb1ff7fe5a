/*
 * Turns pointer events on a block into a slide along one world axis and leaves the rules of the
 * grid to its listeners. Selected fires as a drag starts and Deselected as it ends; in between,
 * OnDrag keeps the block inside the limits given to SetDragLimits. TweenToSocket then glides it
 * onto a cell, and drags are refused until it arrives.
 */
#include "puzzles/LockPuzzle/LockPuzzleBlock.h"

#include "engine/ui/UIRect.h"
#include "framework/Tools/QorTools.h"

namespace ui = engine::ui;

void LockPuzzlePiece::Initialize() {
    // The transform sits on the anchor cell; a horizontal block reaches right, a vertical one down.
    if (auto* rect = GetComponent<ui::UIRect>()) {
        const float l = static_cast<float>(std::max(1, PieceLength));
        if (Direction == DragDirection::Horizontal) {
            rect->SetSize({CellSpacing.x * l, CellSpacing.y});
            // The pivot is the centre of the first cell: with length 2 and spacing 100 the block
            // is 200 wide, and 0.25 lies 50 from its left edge.
            rect->SetPivot({0.5f / l, 0.5f});
        } else {
            rect->SetSize({CellSpacing.x, CellSpacing.y * l});
            // Counted from the bottom: length 3 gives 0.833 of 300, so 250 up, the centre of the
            // top cell.
            rect->SetPivot({0.5f, 1.0f - 0.5f / l});
        }
    }
}

void LockPuzzlePiece::SetDragLimits(const LockPuzzleSocket* min, const LockPuzzleSocket* max) {
    if (!min || !max) return;
    const int axis = Axis();
    MinDragPos = min->transform()->position()[axis];
    MaxDragPos = max->transform()->position()[axis];
}

void LockPuzzlePiece::TweenToSocket(const LockPuzzleSocket* socket) {
    if (socket) StartCoroutine(CoroutineTween(socket->transform()->position()));
}

engine::Routine LockPuzzlePiece::CoroutineTween(glm::vec3 target) {
    _isInteractable = false;
    if (ui::TweenPosition* tween = TweenPos.get()) {
        tween->worldSpace = true;
        QorTools::StartTween(tween, transform()->position(), target);
        co_await engine::WaitWhile([t = TweenPos] { return t && t->enabled(); });
    }
    // Lands on the exact spot, and moves a block without a tween there at once.
    transform()->setPosition(target);
    // The key can be completed while it still glides, so the end of the glide must not raise the
    // flag again.
    if (!_completed) _isInteractable = true;
}

void LockPuzzlePiece::LockPuzzleCompleted() {
    _completed = true;
    _isInteractable = false;
    _dragging = false;
}

LockPuzzlePieceBase::PuzzlePieceData LockPuzzlePiece::GetPieceData() const {
    return {PieceLength, PiecePosX, PiecePosY, Direction, IsGoalPiece};
}

bool LockPuzzlePiece::Handles(ui::UIEventType type) const {
    return type == ui::UIEventType::Press || type == ui::UIEventType::DragStart || type == ui::UIEventType::Drag ||
           type == ui::UIEventType::DragEnd;
}

bool LockPuzzlePiece::Accepts(const ui::UIEvent& e) const {
    return enabled() && IsInteractable() && _pressed && e.pointer.id == _touchId;
}

ui::EventFilter LockPuzzlePiece::OnPress(const ui::PressEvent& e) {
    if (e.isDown && !_pressed) {
        _pressed = true;
        _touchId = e.pointer.id;
    } else if (!e.isDown && e.pointer.id == _touchId && !_dragging) {
        // A release in mid-drag leaves _pressed set, because Accepts needs it until OnDragEnd
        // clears it.
        _pressed = false;
    }
    return ui::EventFilter::Stop;
}

ui::EventFilter LockPuzzlePiece::OnDragStart(const ui::DragStartEvent& e) {
    if (!Accepts(e) || _dragging) return ui::EventFilter::Stop;
    _dragging = true;
    glm::vec3 p = transform()->localPosition();
    p.z = 0.0f;
    transform()->setLocalPosition(p);
    // The manager's handler sets the drag limits here, before OnDrag first clamps to them.
    Selected.Invoke(this);
    return ui::EventFilter::Stop;
}

ui::EventFilter LockPuzzlePiece::OnDrag(const ui::DragEvent& e) {
    if (!Accepts(e) || !_dragging) return ui::EventFilter::Stop;
    const int axis = Axis();
    // The interface camera shows one world unit per screen pixel.
    glm::vec3 world = transform()->position();
    world[axis] += e.delta[axis];
    // The limits are sorted because std::clamp needs its low bound first, whichever way positions
    // run along the axis.
    world[axis] = std::clamp(world[axis], std::min(MinDragPos, MaxDragPos), std::max(MinDragPos, MaxDragPos));
    transform()->setPosition(world);
    return ui::EventFilter::Stop;
}

ui::EventFilter LockPuzzlePiece::OnDragEnd(const ui::DragEndEvent& e) {
    const bool mine = _dragging && e.pointer.id == _touchId;
    _pressed = false;
    if (!mine || !enabled() || !IsInteractable()) return ui::EventFilter::Stop;
    _dragging = false;
    Deselected.Invoke(this);
    return ui::EventFilter::Stop;
}
