/*
 * Shrinks a label's font until its text fits the clamp height, once per enabling, at the end of
 * that frame.
 */
#include "framework/Common/LabelClampHeight.h"

namespace Qor::Common {
namespace {
constexpr int kMaxSteps = 20;
}

void LabelClampHeight::Awake() {
    _label = GetComponent<engine::ui::UILabel>();
    if (engine::ui::UILabel* l = _label.get()) _startingFontSize = l->fontSize();
}

void LabelClampHeight::OnEnable() { StartCoroutine(CoroutineResizeAtEndOfFrame()); }

engine::Routine LabelClampHeight::CoroutineResizeAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    ResizeHeight();
}

bool LabelClampHeight::NeedsResizing() const {
    engine::ui::UILabel* l = _label.get();
    if (!l) return false;
    // The text is laid out first so that the height belongs to the current font size.
    l->ProcessText();
    return l->height() > _clampHeight;
}

void LabelClampHeight::ResizeHeight() {
    engine::ui::UILabel* l = _label.get();
    if (!l) return;
    // Restarting from the original size lets shorter text grow back: 30 may drop to 26, or to 10
    // at the lowest.
    l->setFontSize(_startingFontSize);
    for (int step = 0; step < kMaxSteps && NeedsResizing(); ++step) l->setFontSize(l->fontSize() - 1);
    l->ProcessText();
}

}  // namespace Qor::Common
