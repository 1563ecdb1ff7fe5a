#pragma once
// UIDragScrollView: hands the drags and wheel steps that reach its object to a scroll view, for
// objects that are not inside the view (or that take other events themselves and would keep
// drags from bubbling). The scroll view is the one above the object unless set.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Events.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIScrollView;

class UIDragScrollView : public Behaviour, public UIEventHandler {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    Ref<UIScrollView> scrollView;

    bool Handles(UIEventType type) const override;

protected:
    void Awake() override;
    void Start() override;
    EventFilter OnDragPrepare(const DragPrepareEvent& e) override;
    EventFilter OnDragStart(const DragStartEvent& e) override;
    EventFilter OnDrag(const DragEvent& e) override;
    EventFilter OnDragEnd(const DragEndEvent& e) override;
    EventFilter OnScroll(const ScrollEvent& e) override;
    /// The scroll view events go to, or null.
    UIScrollView* target() const;
};

}  // namespace engine::ui
