/*
 * Maps interface events to callback lists. Handles takes an event type only if a matching list has
 * a callback, and the handlers choose a list and give it to Run. Run publishes the trigger through
 * a file-level pointer while the callbacks execute, then stops the event.
 */
#include "engine/ui/UIEventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICollider.h"

namespace engine::ui {
namespace {
UIEventTrigger* g_current = nullptr;
}

UIEventTrigger* UIEventTrigger::current() { return g_current; }

void UIEventTrigger::Awake() { EnsureCollider(gameObject()); }

// Paired events share one type, so filling either list claims both halves. With only onPress
// filled, the release is taken as well: Run invokes the empty onRelease list and still returns
// Stop.
bool UIEventTrigger::Handles(UIEventType type) const {
    switch (type) {
        case UIEventType::Hover: return !onHoverOver.empty() || !onHoverOut.empty();
        case UIEventType::Press: return !onPress.empty() || !onRelease.empty();
        case UIEventType::Select: return !onSelect.empty() || !onDeselect.empty();
        case UIEventType::Click: return !onClick.empty();
        case UIEventType::DoubleClick: return !onDoubleClick.empty();
        case UIEventType::DragStart: return !onDragStart.empty();
        case UIEventType::DragEnd: return !onDragEnd.empty();
        case UIEventType::DragOver: return !onDragOver.empty();
        case UIEventType::DragOut: return !onDragOut.empty();
        case UIEventType::Drag: return !onDrag.empty();
        default: return false;
    }
}

// Restores the previous trigger rather than null, so nesting works: if a callback of A sets off B,
// current() gives A, then B, then A again for the rest of A's callbacks.
EventFilter UIEventTrigger::Run(CallbackList<>& list) {
    UIEventTrigger* before = g_current;
    g_current = this;
    list.Invoke();
    g_current = before;
    return EventFilter::Stop;
}

EventFilter UIEventTrigger::OnHover(const HoverEvent& e) { return Run(e.isOver ? onHoverOver : onHoverOut); }
EventFilter UIEventTrigger::OnPress(const PressEvent& e) { return Run(e.isDown ? onPress : onRelease); }
EventFilter UIEventTrigger::OnSelect(const SelectEvent& e) { return Run(e.selected ? onSelect : onDeselect); }
EventFilter UIEventTrigger::OnClick(const ClickEvent&) { return Run(onClick); }
EventFilter UIEventTrigger::OnDoubleClick(const DoubleClickEvent&) { return Run(onDoubleClick); }
EventFilter UIEventTrigger::OnDragStart(const DragStartEvent&) { return Run(onDragStart); }
EventFilter UIEventTrigger::OnDragEnd(const DragEndEvent&) { return Run(onDragEnd); }
EventFilter UIEventTrigger::OnDragOver(const DragOverEvent&) { return Run(onDragOver); }
EventFilter UIEventTrigger::OnDragOut(const DragOutEvent&) { return Run(onDragOut); }
EventFilter UIEventTrigger::OnDrag(const DragEvent&) { return Run(onDrag); }

}  // namespace engine::ui
