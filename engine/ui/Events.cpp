/*
 * Routes an event to the virtual method for its type, using the type tag in place of runtime type
 * checks.
 */
#include "engine/ui/Events.h"

namespace engine::ui {

// Each cast relies on the tag matching the real struct, which the event constructors guarantee by
// setting it themselves; a new event type needs its own tag, struct and case. Handles is not
// consulted here: the event system filters on it before dispatching.
EventFilter UIEventHandler::Dispatch(const UIEvent& e) {
    switch (e.type) {
        case UIEventType::Hover: return OnHover(static_cast<const HoverEvent&>(e));
        case UIEventType::Press: return OnPress(static_cast<const PressEvent&>(e));
        case UIEventType::Click: return OnClick(static_cast<const ClickEvent&>(e));
        case UIEventType::DoubleClick: return OnDoubleClick(static_cast<const DoubleClickEvent&>(e));
        case UIEventType::DragPrepare: return OnDragPrepare(static_cast<const DragPrepareEvent&>(e));
        case UIEventType::DragStart: return OnDragStart(static_cast<const DragStartEvent&>(e));
        case UIEventType::Drag: return OnDrag(static_cast<const DragEvent&>(e));
        case UIEventType::DragOver: return OnDragOver(static_cast<const DragOverEvent&>(e));
        case UIEventType::DragOut: return OnDragOut(static_cast<const DragOutEvent&>(e));
        case UIEventType::Drop: return OnDrop(static_cast<const DropEvent&>(e));
        case UIEventType::DragEnd: return OnDragEnd(static_cast<const DragEndEvent&>(e));
        case UIEventType::Scroll: return OnScroll(static_cast<const ScrollEvent&>(e));
        case UIEventType::Select: return OnSelect(static_cast<const SelectEvent&>(e));
        case UIEventType::Navigate: return OnNavigate(static_cast<const NavigateEvent&>(e));
        case UIEventType::Submit: return OnSubmit(static_cast<const SubmitEvent&>(e));
        case UIEventType::Text: return OnText(static_cast<const TextInputEvent&>(e));
        case UIEventType::Key: return OnKey(static_cast<const KeyPressEvent&>(e));
    }
    // Reached only by a value outside the enumerators. Passing lets the event continue to the
    // parents, as the default handlers do.
    return EventFilter::Pass;
}

}  // namespace engine::ui
