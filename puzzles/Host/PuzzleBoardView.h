#pragma once
// PuzzleBoardView<Manager>: the view of a kind whose board (its manager and pieces) is a template
// of its own, made under the view's slide tween when the puzzle is created. The kinds choose the
// template and set the board up; the view shows the ability and the counters and follows the
// manager's moves and completion.

#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Log.h"
#include "puzzles/Host/PuzzleViewBase.h"

namespace Qor::Vor {

template <class Manager>
class PuzzleBoardView : public PuzzleViewBase {
public:
    using Prefab = engine::assets::ResourceRef<engine::assets::Template>;

    bool IsComplete() const override { return _board && _board->IsComplete(); }
    Manager* Board() const { return _board.get(); }

protected:
    /// The board made from `prefab` under the view's tween at local position 0 with unit scale;
    /// null, with the warning "NewPuzzle is Null", when the template gives none.
    Manager* MakeBoard(const Prefab* prefab) {
        const engine::assets::Template* file = prefab ? prefab->Get() : nullptr;
        engine::Transform* parent = ViewTween ? ViewTween->transform() : transform();
        engine::GameObject* go = file ? engine::Instantiate(*file, parent) : nullptr;
        Manager* board = go ? go->template GetComponent<Manager>() : nullptr;
        if (!board) {
            engine::Log::Warning("NewPuzzle is Null");
            if (go) engine::Destroy(go);
            return nullptr;
        }
        go->transform()->setLocalPosition(glm::vec3(0.0f));
        go->transform()->setLocalScale(glm::vec3(1.0f));
        _board = board;
        return board;
    }

    /// Shows the ability and the counters 0 and `totalMoves`, and follows the board's events.
    void Attach(PuzzleAbilityType ability, int totalMoves) {
        InitializeAbilityType(ability);
        if (Manager* m = _board.get()) {
            m->MoveMade.Remove(this, &PuzzleBoardView::OnMoveCountUpdated);
            m->MoveMade.Add(this, &PuzzleBoardView::OnMoveCountUpdated);
            m->PuzzleCompleted.Remove(this, &PuzzleBoardView::OnPuzzleCompleted);
            m->PuzzleCompleted.Add(this, &PuzzleBoardView::OnPuzzleCompleted);
        }
        OnMoveCountUpdated(0, totalMoves);
    }

    void OnDestroy() override {
        if (Manager* m = _board.get()) {
            m->MoveMade.Remove(this, &PuzzleBoardView::OnMoveCountUpdated);
            m->PuzzleCompleted.Remove(this, &PuzzleBoardView::OnPuzzleCompleted);
        }
    }

    /// Create() of a kind: a record of another kind is refused; a missing one reaches `create`,
    /// which logs it.
    template <class Data, class View>
    bool CreateWith(const std::shared_ptr<PuzzleDataBase>& data,
                    void (View::*create)(std::shared_ptr<Data>)) {
        auto typed = std::dynamic_pointer_cast<Data>(data);
        if (data && !typed) return false;
        (static_cast<View*>(this)->*create)(std::move(typed));
        return true;
    }

    engine::Ref<Manager> _board;
};

/// The log line of a view opened without a state record.
inline constexpr const char* kNoSaveData = "SlidePuzzle has no save data - Missing database entry?";

}  // namespace Qor::Vor
