/*
 * Turns a row's index into its data and the data into a yes or no, which also picks the row's text
 * colour. The scrolling list opens from its click handler and ignores a close request while the
 * pointer hits its scroll bar.
 */
#include "framework/Common/Qor_UIPopupList.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"

namespace Qor::Common {

// Takes out the latest matching entry only: with A, B, A, removing A leaves A, B. An unknown
// filter changes nothing.
void Qor_UIPopupList::SelectableFilter::Remove(IsItemSelectableDelegate f) {
    const auto it = std::find(filters_.rbegin(), filters_.rend(), f);
    if (it != filters_.rend()) filters_.erase(std::next(it).base());
}

bool Qor_UIPopupList::SelectableFilter::Invoke(const std::any& data) const {
    bool result = true;
    const auto filters = filters_;  // a filter may change the list while it runs
    // Each filter runs, but a later answer replaces an earlier one: false then true gives true.
    for (IsItemSelectableDelegate f : filters) result = f(data);
    return result;
}

bool Qor_UIPopupList::CanSelectItem(const std::any& data) const {
    if (!data.has_value()) return false;
    return IsItemSelectable.HasListeners() ? IsItemSelectable.Invoke(data) : true;
}

bool Qor_UIPopupList::CanSelectIndex(std::size_t index) const {
    // An index past the end of the data becomes an empty value, which is refused.
    return CanSelectItem(index < itemData.size() ? itemData[index] : std::any{});
}

engine::Color Qor_UIPopupList::ItemColor(std::size_t index) const {
    return CanSelectIndex(index) ? textColor : textColorNonSelectable;
}

// --- UIScrollablePopupList ---

UIScrollablePopupList::UIScrollablePopupList() { maxHeight = 200.0f; }

void UIScrollablePopupList::ShowScrollable() {
    Show();
    engine::ui::UIScrollBar* bar = scrollBar();
    engine::ui::UIWidget* thumb = bar ? bar->foreground.get() : nullptr;
    if (!thumb) return;
    auto* button = thumb->gameObject()->AddComponent<engine::ui::UIButton>();
    button->defaultColor = scrollBarColor;
    button->hover = scrollBarHoverColor;
    button->pressed = scrollBarPressedColor;
    button->duration = 0.1f;
}

engine::ui::EventFilter UIScrollablePopupList::OnClick(const engine::ui::ClickEvent& e) {
    // A touch never counts as a right click, whatever its button number.
    const bool right = e.pointer.isMouse && e.pointer.button == 1;
    if ((openOn == engine::ui::PopupOpenOn::ClickOrTap && !right) || (openOn == engine::ui::PopupOpenOn::RightClick && right))
        ShowScrollable();
    return engine::ui::EventFilter::Stop;
}

void UIScrollablePopupList::Close() {
    if (engine::ui::UIScrollBar* bar = scrollBar(); bar && isOpen()) {
        const engine::ui::UIEventSystem* events = engine::ui::UIEventSystem::current();
        // Without an event system or a hit, the list closes.
        const auto hit = events ? events->Raycast(glm::vec2(engine::Input::mousePosition())) : std::nullopt;
        if (hit && hit->object->transform()->IsChildOf(bar->transform())) return;  // dragging the scroll bar
    }
    // The qualified call reaches the base version; an unqualified one would recurse.
    engine::ui::UIPopupList::Close();
}

}  // namespace Qor::Common
