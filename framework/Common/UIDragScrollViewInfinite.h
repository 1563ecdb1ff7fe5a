#pragma once
// UIDragScrollViewInfinite: hands drags to its scroll view like the toolkit's drag-scroll
// component, and wheel steps with a request to measure the content again (endless lists grow and
// shrink as they scroll).

#include "engine/ui/Describe.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIScrollView.h"

namespace Qor::Common {

class UIDragScrollViewInfinite : public engine::ui::UIDragScrollView {
protected:
    engine::ui::EventFilter OnScroll(const engine::ui::ScrollEvent& e) override {
        engine::ui::UIScrollView* view = target();
        if (!view || !gameObject()->activeInHierarchy()) return engine::ui::EventFilter::Pass;
        view->Scroll(e.delta.y, true);
        return engine::ui::EventFilter::Stop;
    }
};

}  // namespace Qor::Common
