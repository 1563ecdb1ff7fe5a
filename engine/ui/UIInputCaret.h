#pragma once
// The caret and selection highlight of an input field: solid rectangles in the label's space,
// drawn just above the label's text. Made by UIInput as a child of its label.

#include <vector>

#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UIInputCaret final : public UIWidget {
public:
    /// Replaces what is shown (rectangles in the local space of the label, which this fills).
    void Show(std::vector<engine::Rect> selection, const engine::Rect* caret, const Color& caretColor,
              const Color& selectionColor);
    void Hide();

protected:
    void OnFill(UIGeometry& out) override;

private:
    std::vector<engine::Rect> selection_;
    engine::Rect caret_;
    bool hasCaret_ = false;
    Color caretColor_ = Color::white();
    Color selectionColor_ = Color::white();
};

}  // namespace engine::ui
