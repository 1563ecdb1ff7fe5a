#pragma once
// UISimpleTable: lays its children out in columns that flow left to right: a column ends when it
// would grow past `maxHeight` (when set) or at a child hinted to start a new column; a child
// hinted to start a new row begins a new band of columns below. Cells are as large as each
// child's widgets. The table repositions when enabled, on its first frame, and when asked
// (`repositionNow`), in a late step of the frame; between those it stays disabled.

#include <functional>

#include <glm/vec2.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"

namespace Qor::Common {

/// Placed on a child of a table to break its flow.
class UISimpleTableHint : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<UISimpleTableHint>& t) {
        t.Field("startNewColumn", &UISimpleTableHint::startNewColumn)
            .Field("startNewRow", &UISimpleTableHint::startNewRow)
            .Field("ignoreWidth", &UISimpleTableHint::ignoreWidth);
    }
    bool startNewColumn = false;
    bool startNewRow = false;
    /// Only the child's left edge counts for its column's width.
    bool ignoreWidth = false;
};

class UISimpleTable : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<UISimpleTable>& t);

    /// 0: no limit.
    int maxHeight = 0;
    /// Where a child sits horizontally within its column.
    engine::ui::UIPivot cellAlignment = engine::ui::UIPivot::TopLeft;
    engine::ui::UIPivot pivot = engine::ui::UIPivot::TopLeft;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    glm::vec2 padding{0.0f};
    glm::vec2 spacing{0.0f};
    std::function<void()> onReposition;

    /// Asks for a reposition in this frame's late step (and enables the table for it).
    void setRepositionNow(bool value);
    void Reposition() { Reposition(false); }
    virtual void Reposition(bool forceUpdateWidgetSizes);

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

protected:
    virtual void Init();

private:
    struct Cell {
        engine::Transform* t;
        glm::vec3 min, max;
        const UISimpleTableHint* hint;
    };
    void LayOut(std::vector<Cell>& cells);
    void PlaceColumn(std::vector<Cell>& cells, std::size_t from, std::size_t to, float& x, float& y);

    engine::Ref<engine::ui::UIPanel> mPanel;
    bool mInitDone = false;
    bool mReposition = false;
};

}  // namespace Qor::Common
