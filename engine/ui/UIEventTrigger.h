#pragma once
// UIEventTrigger: callback lists for the events of its object, for scenes that bind screen
// objects to component methods without a dedicated widget. Only events whose list holds a
// callback are taken; the others pass on to the parents.

#include "engine/core/Behaviour.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Events.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIEventTrigger final : public Behaviour, public UIEventHandler {
public:
    static void Describe(assets::TypeBuilder<UIEventTrigger>& t);

    /// The trigger whose callbacks are running, else null.
    static UIEventTrigger* current();

    CallbackList<> onHoverOver, onHoverOut, onPress, onRelease, onSelect, onDeselect, onClick, onDoubleClick,
        onDragStart, onDragEnd, onDragOver, onDragOut, onDrag;

    bool Handles(UIEventType type) const override;

protected:
    void Awake() override;
    EventFilter OnHover(const HoverEvent& e) override;
    EventFilter OnPress(const PressEvent& e) override;
    EventFilter OnSelect(const SelectEvent& e) override;
    EventFilter OnClick(const ClickEvent& e) override;
    EventFilter OnDoubleClick(const DoubleClickEvent& e) override;
    EventFilter OnDragStart(const DragStartEvent& e) override;
    EventFilter OnDragEnd(const DragEndEvent& e) override;
    EventFilter OnDragOver(const DragOverEvent& e) override;
    EventFilter OnDragOut(const DragOutEvent& e) override;
    EventFilter OnDrag(const DragEvent& e) override;

private:
    EventFilter Run(CallbackList<>& list);
};

}  // namespace engine::ui
