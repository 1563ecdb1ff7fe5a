#pragma once
// The base of every cell a TableView shows. A cell template sets its reuse identifier; the table
// sets the selection callback when it shows the cell and pools the cell by identifier when the cell
// scrolls out of view.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Events.h"

namespace VelmoraNet::UserInterface {

class TableViewCell : public engine::Behaviour, public engine::ui::UIEventHandler {
public:
    /// Set in the cell template; empty makes ReuseIdentifier fall back to the class name.
    std::string _reuseIdentifier;
    /// Set by the table while the cell is shown.
    std::function<void(TableViewCell*)> OnSelection;
    /// Raised by RequireDimensionUpdate: the cell's height changed.
    engine::Event<TableViewCell*> OnCellRequiresDimensionUpdate;

    /// The pool the cell goes to: `_reuseIdentifier`, or the class name when that is empty. A cell
    /// class that overrides it with an empty text is destroyed instead of pooled.
    virtual std::string ReuseIdentifier() const;
    /// Called before the cell enters a pool.
    virtual void Clean() {}
    /// Calls OnSelection with the cell when it is set.
    virtual void OnPointerClick(const engine::ui::PointerInfo& pointer);
    /// The reuse identifier.
    virtual std::string ToString() const { return ReuseIdentifier(); }

    void RequireDimensionUpdate() { OnCellRequiresDimensionUpdate.Invoke(this); }

    bool Handles(engine::ui::UIEventType type) const override { return type == engine::ui::UIEventType::Click; }

protected:
    engine::ui::EventFilter OnClick(const engine::ui::ClickEvent& e) override;
};

}  // namespace VelmoraNet::UserInterface
