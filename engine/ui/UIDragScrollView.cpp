/*
 * Forwards drag and scroll events to a scroll view elsewhere in the scene. Each handler asks
 * target() for a usable view and returns that view's own answer, or Pass when there is none.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIScrollView.h"

namespace engine::ui {

void UIDragScrollView::Awake() { EnsureCollider(gameObject()); }

void UIDragScrollView::Start() {
    // A view assigned before Start is kept; the search upwards only fills an unset one.
    if (!scrollView) scrollView = GetComponentInParent<UIScrollView>();
}

// Checked anew for each event, so a view that is switched off stops receiving events at once, even
// in the middle of a drag.
UIScrollView* UIDragScrollView::target() const {
    UIScrollView* sv = scrollView.get();
    return sv && sv->isActiveAndEnabled() ? sv : nullptr;
}

bool UIDragScrollView::Handles(UIEventType type) const {
    switch (type) {
        case UIEventType::DragPrepare:
        case UIEventType::DragStart:
        case UIEventType::Drag:
        case UIEventType::DragEnd:
        case UIEventType::Scroll: return target() != nullptr;
        default: return false;
    }
}

EventFilter UIDragScrollView::OnDragPrepare(const DragPrepareEvent& e) {
    UIScrollView* sv = target();
    return sv ? sv->Dispatch(e) : EventFilter::Pass;
}
EventFilter UIDragScrollView::OnDragStart(const DragStartEvent& e) {
    UIScrollView* sv = target();
    return sv ? sv->Dispatch(e) : EventFilter::Pass;
}
EventFilter UIDragScrollView::OnDrag(const DragEvent& e) {
    UIScrollView* sv = target();
    return sv ? sv->Dispatch(e) : EventFilter::Pass;
}
EventFilter UIDragScrollView::OnDragEnd(const DragEndEvent& e) {
    UIScrollView* sv = target();
    return sv ? sv->Dispatch(e) : EventFilter::Pass;
}
EventFilter UIDragScrollView::OnScroll(const ScrollEvent& e) {
    UIScrollView* sv = target();
    return sv ? sv->Dispatch(e) : EventFilter::Pass;
}

}  // namespace engine::ui
