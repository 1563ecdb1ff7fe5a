#pragma once
// Qor_UIPopupList: the app's drop-down list. Every item carries a data value and only items with
// data can be chosen; a caller's filter (`IsItemSelectable`) can refuse more, and refused items
// are drawn in `textColorNonSelectable`. The front end fills it with choices and reads the
// chosen item's data.
//
// UIScrollablePopupList: the same list scrolling within `maxHeight`, with a scroll bar whose
// thumb shows hover and press colours; it stays open while the pointer is on its scroll bar.

#include <any>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Describe.h"
#include "engine/ui/UIPopupList.h"

namespace Qor::Common {

class Qor_UIPopupList : public engine::ui::UIPopupList {
public:
    using IsItemSelectableDelegate = bool (*)(const std::any& data);

    static void Describe(engine::assets::TypeBuilder<Qor_UIPopupList>& t) {
        engine::ui::UIPopupList::Describe(t);
        t.Field("textColorNonSelectable", &Qor_UIPopupList::textColorNonSelectable);
    }

    /// The filter as a delegate list: the last added answers. Remove, then Add, never adds twice.
    class SelectableFilter {
    public:
        void Add(IsItemSelectableDelegate f) {
            if (f) filters_.push_back(f);
        }
        void Remove(IsItemSelectableDelegate f);
        bool HasListeners() const { return !filters_.empty(); }
        bool Invoke(const std::any& data) const;

    private:
        std::vector<IsItemSelectableDelegate> filters_;
    };
    SelectableFilter IsItemSelectable;

    engine::Color textColorNonSelectable{0.5f, 0.5f, 0.5f, 1.0f};

    /// False for an item without data; otherwise the filter's answer (true without one).
    bool CanSelectItem(const std::any& data) const;
    /// The font size and scale the list's rows use (true-type fonts only: the size and 1).
    int activeFontSize() const { return fontSize; }
    float activeFontScale() const { return 1.0f; }

protected:
    bool CanSelectIndex(std::size_t index) const override;
    engine::Color ItemColor(std::size_t index) const override;
};

class UIScrollablePopupList : public engine::ui::UIPopupList {
public:
    static void Describe(engine::assets::TypeBuilder<UIScrollablePopupList>& t) {
        engine::ui::UIPopupList::Describe(t);
        t.Field("scrollBarHoverColor", &UIScrollablePopupList::scrollBarHoverColor)
            .Field("scrollBarPressedColor", &UIScrollablePopupList::scrollBarPressedColor);
    }

    UIScrollablePopupList();

    engine::Color scrollBarHoverColor{0.9f, 0.9f, 0.9f, 1.0f};
    engine::Color scrollBarPressedColor{0.7f, 0.7f, 0.7f, 1.0f};

    /// Opens the list with its scroll bar's hover and press colours.
    void ShowScrollable();
    /// Nothing while the pointer is on the scroll bar's background or thumb; otherwise closes.
    void Close() override;

protected:
    engine::ui::EventFilter OnClick(const engine::ui::ClickEvent& e) override;
};

}  // namespace Qor::Common
