#pragma once
// Swappable<Self> and SwapSelection<Piece>: the pieces of the boards whose pieces swap places with
// a neighbour when dragged onto it (slide tiles, pipe tiles), and the manager's side of it. A
// picked piece makes itself and the pieces on the positions it may swap with swappable; a drag
// over a swappable piece highlights it; the release swaps with the highlighted piece, if any.

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "puzzles/Common/PuzzleDraggable.h"

namespace Qor::Vor {

template <class Self>
class Swappable : public PuzzleDraggable {
public:
    engine::Event<Self*> ClickedPiece, LetGoPiece, HoverPiece;
    bool IsSwappablePiece = false;
    /// The position it lies on.
    int Index = 0;

    /// Placed at its rest position, tweened there, collider on.
    void Initialize() {
        transform()->setLocalPosition(RestPosition);
        TweenToRestPosition();
        SetColliderEnabled(true);
    }

protected:
    Self* self() { return static_cast<Self*>(this); }
    bool CanPress() const override { return true; }
    void OnPicked() override { ClickedPiece.Invoke(self()); }
    void OnLetGo() override { LetGoPiece.Invoke(self()); }
    void OnDraggedOver() override {
        if (!IsTweening() || IsSwappablePiece) HoverPiece.Invoke(self());
    }
    void OnDraggedOut(engine::GameObject* under) override {
        if (!IsSwappablePiece || IsTweening()) return;
        HoverPiece.Invoke(under ? under->GetComponentInParent<Self>() : nullptr);
    }
};

/// Subscribes (or only unsubscribes) a manager's three handlers to a piece's events, never twice.
template <class Manager, class Piece>
void FollowPiece(Manager* manager, Piece* piece, bool follow) {
    if (!piece) return;
    piece->ClickedPiece.Remove(manager, &Manager::OnClickedPiece);
    piece->HoverPiece.Remove(manager, &Manager::OnHoverPiece);
    piece->LetGoPiece.Remove(manager, &Manager::OnLetGoPiece);
    if (!follow) return;
    piece->ClickedPiece.Add(manager, &Manager::OnClickedPiece);
    piece->HoverPiece.Add(manager, &Manager::OnHoverPiece);
    piece->LetGoPiece.Add(manager, &Manager::OnLetGoPiece);
}

template <class Piece>
class SwapSelection {
public:
    /// Position -> the positions it may swap with.
    std::map<int, std::vector<int>> table;
    engine::Ref<Piece> selected, highlighted;

    void SetTable(const std::vector<std::vector<int>>& neighbours) {
        table.clear();
        for (std::size_t p = 0; p < neighbours.size(); ++p) table[static_cast<int>(p)] = neighbours[p];
    }
    /// `piece` becomes the selection (its collider off, so drags report what lies beneath).
    void Pick(Piece* piece, const std::vector<engine::Ref<Piece>>& pieces, engine::GameObject* marker) {
        selected = piece;
        piece->SetColliderEnabled(false);
        ClearHighlight(marker);
        for (const auto& p : pieces)
            if (p) p->IsSwappablePiece = false;
        piece->IsSwappablePiece = true;
        const auto it = table.find(piece->Index);
        if (it == table.end()) return;
        for (const auto& p : pieces)
            if (p && std::ranges::find(it->second, p->Index) != it->second.end()) p->IsSwappablePiece = true;
    }
    /// A drag over `piece`: it is the target when it is swappable and a piece is held.
    void Hover(Piece* piece, engine::GameObject* marker) {
        if (!piece || !piece->IsSwappablePiece || !selected) {
            ClearHighlight(marker);
            return;
        }
        highlighted = piece;
        if (marker) {
            marker->SetActive(true);
            marker->transform()->setPosition(piece->transform()->position());
        }
    }
    void ClearHighlight(engine::GameObject* marker) {
        highlighted = nullptr;
        if (marker) marker->SetActive(false);
    }
    /// The piece a release swaps with: the highlighted one, when it is not the held one.
    Piece* Target() const {
        Piece* target = highlighted.get();
        return target && selected && target != selected.get() ? target : nullptr;
    }
    /// After a release: nothing held, nothing highlighted.
    void Release(engine::GameObject* marker) {
        selected = nullptr;
        ClearHighlight(marker);
    }
    /// The two pieces trade positions and rests and tween to their new places.
    static void Exchange(Piece* a, Piece* b) {
        std::swap(a->Index, b->Index);
        std::swap(a->RestPosition, b->RestPosition);
        a->TweenToRestPosition();
        b->TweenToRestPosition();
    }
};

}  // namespace Qor::Vor
