/*
 * Stores the highlight rectangles, the caret and their colours until the widget's geometry is
 * filled, drawing the caret last so it lies over the highlight.
 */
#include "engine/ui/UIInputCaret.h"

namespace engine::ui {

void UIInputCaret::Show(std::vector<engine::Rect> selection, const engine::Rect* caret, const Color& caretColor,
                        const Color& selectionColor) {
    selection_ = std::move(selection);
    hasCaret_ = caret != nullptr;
    // Copied, because `UIInput` passes the address of a local variable.
    if (caret) caret_ = *caret;
    caretColor_ = caretColor;
    selectionColor_ = selectionColor;
    MarkGeometryDirty();
}

void UIInputCaret::Hide() { Show({}, nullptr, caretColor_, selectionColor_); }

void UIInputCaret::OnFill(UIGeometry& out) {
    for (const engine::Rect& r : selection_) out.AddSolid(r, selectionColor_);
    if (hasCaret_) out.AddSolid(caret_, caretColor_);
}

}  // namespace engine::ui
