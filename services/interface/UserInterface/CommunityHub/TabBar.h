#pragma once
// The hub's tab bar: the tabs of the current list, placed along a horizontal or a vertical
// background (packed at one end or spread evenly), with exclusive toggles. A tab the user turns on
// raises OnTabBarDidSelectItem with its tag; setting the selected tag from code raises nothing.
// Main thread.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/assets/Enums.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIRect;
}

namespace VelmoraNet::UserInterface {

class Tab;

struct TabBarItem {
    int tag = 0;
    engine::Ref<Tab> tab;
    engine::Ref<engine::ui::UIRect> transform;
    bool operator==(const TabBarItem& o) const {
        return tag == o.tag && tab.get() == o.tab.get() && transform.get() == o.transform.get();
    }
};

class TabBar final : public engine::Behaviour {
public:
    /// Bits: a horizontal bar reads Left and Right, a vertical one Top and Bottom; exactly one of
    /// the pair packs the tabs at that end, both or neither spreads them.
    enum class TabAlignment { Unknown = 0, Left = 1, Right = 2, Top = 4, Bottom = 8, Distributed = 15 };

    static void Describe(engine::assets::TypeBuilder<TabBar>& t);

    engine::Event<int> OnTabBarDidSelectItem;
    int toggleGroup = 0;  ///< the tabs' exclusive toggle group
    engine::Ref<engine::ui::UIRect> horizontalBackground, verticalBackground;
    engine::Ref<engine::ui::UIRect> horizontalTabContainer, verticalTabContainer;

    const std::vector<TabBarItem>& TabBarItems() const { return _items; }
    /// A different list resets the selection to -1; the bar discards tabs no longer listed.
    void SetTabBarItems(std::vector<TabBarItem> items);
    int SelectedItemTag() const { return _selectedItemTag; }
    /// Turns on the first item with the tag (the group turns the others off) without an event.
    void SetSelectedItemTag(int tag);
    TabAlignment Alignment() const { return _alignment; }
    void SetAlignment(TabAlignment alignment);
    bool IsHorizontal() const { return _isHorizontal; }
    void SetIsHorizontal(bool horizontal);
    engine::ui::UIRect* Background() const;
    engine::ui::UIRect* TabContainer() const;
    /// The background's height when horizontal, its width when vertical.
    float Thickness() const;
    bool NeedsUpdate() const { return _needsUpdate; }

    void ForceUpdate();
    /// Places the tabs when marked.
    void UpdateTabs();

private:
    void OnTabSelected(Tab* tab);

    std::vector<TabBarItem> _items;
    int _selectedItemTag = -1;
    TabAlignment _alignment = TabAlignment::Distributed;
    bool _isHorizontal = true;
    bool _needsUpdate = false;
};

inline constexpr engine::assets::EnumEntry<TabBar::TabAlignment> kTabAlignmentNames[] = {
    {"Unknown", TabBar::TabAlignment::Unknown}, {"Left", TabBar::TabAlignment::Left},
    {"Right", TabBar::TabAlignment::Right},     {"Top", TabBar::TabAlignment::Top},
    {"Bottom", TabBar::TabAlignment::Bottom},   {"Distributed", TabBar::TabAlignment::Distributed}};
constexpr engine::assets::EnumTable<TabBar::TabAlignment> DescribeEnum(TabBar::TabAlignment) {
    return {"TabAlignment", kTabAlignmentNames, true};
}

}  // namespace VelmoraNet::UserInterface
