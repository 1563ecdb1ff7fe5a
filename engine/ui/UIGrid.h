#pragma once
// Position-based containers: they place their children's transforms (not their sizes).
//   UIGrid   fixed cells, in rows (Horizontal) or columns (Vertical), maxPerLine a line
//   UITable  cells as large as each child's widgets, in columns, rows growing down (or up)
// Both reposition when they start, when asked (`Reposition()` at once, `repositionNow` in the
// frame's layout pass), and can keep themselves inside their panel.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Layout.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

/// Numeric values kept for scene files.
enum class UIPivot { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
/// The pivot as a fraction of a rectangle: x from the left, y from the bottom.
glm::vec2 PivotOffset(UIPivot p);

enum class GridArrangement { Horizontal = 0, Vertical = 1 };
enum class ChildSorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

/// What the two containers share: child lists, sorting, the deferred request, staying in the panel.
class UIChildContainer : public Behaviour, public IDeferredLayout {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    ChildSorting sorting = ChildSorting::None;
    UIPivot pivot = UIPivot::TopLeft;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    std::function<bool(Transform*, Transform*)> onCustomSort;
    CallbackList<> onReposition;

    /// Asks for a reposition in this frame's layout pass.
    void setRepositionNow(bool value);
    /// The children in the order they are laid out.
    std::vector<Transform*> GetChildList() const;
    virtual void Reposition() = 0;
    void DeferredReposition() override { Reposition(); }
    void Start() override { Reposition(); }

protected:
    /// Moves the container into its panel when asked to (and tells a scroll view there).
    void KeepWithinPanel();
};

class UIGrid final : public UIChildContainer {
public:
    static void Describe(assets::TypeBuilder<UIGrid>& t);

    GridArrangement arrangement = GridArrangement::Horizontal;
    /// Cells a line; 0: one line.
    int maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;

    /// Puts `t` under the grid and repositions.
    void AddChild(Transform* t);
    /// Repositions the others as if `t` were gone; gives whether it was a child.
    bool RemoveChild(Transform* t);
    Transform* GetChild(int index) const;
    int GetIndex(const Transform* t) const;
    void Reposition() override;

private:
    void Place(const std::vector<Transform*>& list);
};

/// Numeric values kept for scene files.
enum class TableDirection { Down = 0, Up = 1 };

class UITable final : public UIChildContainer {
public:
    static void Describe(assets::TypeBuilder<UITable>& t);

    /// Children a row; 0: one row.
    int columns = 0;
    TableDirection direction = TableDirection::Down;
    /// Where a child sits in its cell.
    UIPivot cellAlignment = UIPivot::TopLeft;
    glm::vec2 padding{0.0f};

    void Reposition() override;
};

}  // namespace engine::ui
