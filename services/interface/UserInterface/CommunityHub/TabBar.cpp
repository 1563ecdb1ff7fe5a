/*
 * Holds the hub's tab items, places them in the container of the current orientation and keeps
 * track of the selected tag. The setters only record a change and mark the bar; UpdateTabs does
 * the work, clearing out children that no longer belong, moving the items in and then laying them
 * out. Selection runs two ways: SetSelectedItemTag sets the tabs from code without an event, while
 * a tab turned on by its toggle arrives in OnTabSelected, which reports the tag.
 */
#include "services/interface/UserInterface/CommunityHub/TabBar.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "services/interface/UserInterface/CommunityHub/Tab.h"
#include "services/interface/UserInterface/ElementTools.h"

namespace VelmoraNet::UserInterface {

void TabBar::Describe(engine::assets::TypeBuilder<TabBar>& t) {
    t.Field("toggleGroup", &TabBar::toggleGroup)
        .Field("horizontalBackground", &TabBar::horizontalBackground)
        .Field("verticalBackground", &TabBar::verticalBackground)
        .Field("horizontalTabContainer", &TabBar::horizontalTabContainer)
        .Field("verticalTabContainer", &TabBar::verticalTabContainer)
        .Field("alignment", &TabBar::_alignment)
        .Field("isHorizontal", &TabBar::_isHorizontal);
}

void TabBar::SetTabBarItems(std::vector<TabBarItem> items) {
    // An equal list changes nothing and keeps the selection; a different one resets it to -1.
    if (items == _items) return;
    _items = std::move(items);
    _selectedItemTag = -1;
    _needsUpdate = true;
}

// The tag is stored even if no item has it, and then every tab is turned off. The same happens
// when the matching item has no tab. With duplicate tags, only the first match is turned on.
void TabBar::SetSelectedItemTag(int tag) {
    _selectedItemTag = tag;
    auto found = std::find_if(_items.begin(), _items.end(), [tag](const TabBarItem& i) { return i.tag == tag; });
    if (found != _items.end() && found->tab) found->tab->SetIsOn(true);
    // The group's exclusivity does not run without notification, so the others are turned off here.
    for (const TabBarItem& item : _items)
        if (item.tab && (found == _items.end() || item.tab.get() != found->tab.get())) item.tab->SetIsOn(false);
}

void TabBar::SetAlignment(TabAlignment alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    _needsUpdate = true;
}

void TabBar::SetIsHorizontal(bool horizontal) {
    if (horizontal == _isHorizontal) return;
    _isHorizontal = horizontal;
    _needsUpdate = true;
}

engine::ui::UIRect* TabBar::Background() const {
    return (_isHorizontal ? horizontalBackground : verticalBackground).get();
}

engine::ui::UIRect* TabBar::TabContainer() const {
    return (_isHorizontal ? horizontalTabContainer : verticalTabContainer).get();
}

// Measured across the bar: the height of the horizontal background or the width of the vertical
// one, and 0 without a background.
float TabBar::Thickness() const {
    engine::ui::UIRect* background = Background();
    if (!background) return 0.0f;
    return _isHorizontal ? background->height() : background->width();
}

// Lays out again even when no setter saw a change, for instance after the container was resized.
void TabBar::ForceUpdate() {
    _needsUpdate = true;
    UpdateTabs();
}

void TabBar::UpdateTabs() {
    if (!_needsUpdate) return;
    auto listed = [this](engine::Transform* child) {
        return std::any_of(_items.begin(), _items.end(), [child](const TabBarItem& i) {
            return i.transform && i.transform->transform() == child;
        });
    };
    // Both containers are swept, and any child that is not a current item is destroyed, so nothing
    // else should be parented there. An item still in the other orientation's container survives
    // and is moved below.
    for (engine::ui::UIRect* container : {horizontalTabContainer.get(), verticalTabContainer.get()}) {
        if (!container) continue;
        engine::Transform* parent = container->transform();
        // Runs backwards, since detaching a child shifts the indexes of those after it.
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            engine::Transform* child = parent->GetChild(i);
            if (listed(child)) continue;
            child->SetParent(nullptr, false);
            engine::Destroy(child->gameObject());
        }
    }
    engine::ui::UIRect* container = TabContainer();
    for (const TabBarItem& item : _items) {
        if (!item.transform || !container || item.transform->transform()->parent() == container->transform()) continue;
        if (item.tab) item.tab->OnTabSelected.Add(this, &TabBar::OnTabSelected);
        item.transform->transform()->SetParent(container->transform(), false);
    }
    // A disabled bar has its items parented but not placed; the flag stays set, so a later call
    // finishes the layout.
    if (!enabled()) return;
    _needsUpdate = false;
    for (engine::ui::UIRect* background : {horizontalBackground.get(), verticalBackground.get()})
        if (background) background->gameObject()->SetActive(false);
    if (engine::ui::UIRect* background = Background()) background->gameObject()->SetActive(true);
    if (!container) return;

    const int bits = static_cast<int>(_alignment);
    const int n = static_cast<int>(_items.size());
    // Two low bits hold the horizontal choice and the next two the vertical one. If neither or
    // both bits of a pair are set, both tests fail and the tabs are spread evenly.
    const bool startOnly = _isHorizontal ? (bits & 3) == 1 : (bits & 12) == 4;  // Left, or Top
    const bool endOnly = _isHorizontal ? (bits & 3) == 2 : (bits & 12) == 8;    // Right, or Bottom
    const float length = _isHorizontal ? container->width() : container->height();
    for (int i = 0; i < n; ++i) {
        engine::ui::UIRect* rect = _items[i].transform.get();
        if (!rect) continue;
        const float across = _isHorizontal ? rect->height() : rect->width();
        const float along = _isHorizontal ? rect->width() : rect->height();
        // Scales the tab so that its cross size equals the bar's thickness; a tab without a cross
        // size keeps scale 1, which avoids dividing by zero.
        const float s = across > 0.0f ? Thickness() / across : 1.0f;
        rect->transform()->setLocalScale(glm::vec3(s));
        // The step between tab centres is the scaled length, capped at an equal share of the
        // container. With thickness 60, four tabs 100 wide and 120 high, and a container 400 wide,
        // s is 0.5 and d is min(50, 100) = 50, so left-aligned centres fall at 25, 75, 125 and
        // 175. A container 160 wide lowers d to 40.
        const float d = std::min(s * along, length / static_cast<float>(n));
        const float c = static_cast<float>(i) + 0.5f;
        const float nf = static_cast<float>(n);
        if (_isHorizontal) {
            if (startOnly)
                SetPointPlacement(*rect, {0.0f, 0.0f}, {0.5f, 0.0f}, {c * d, 0.0f});
            else if (endOnly)
                SetPointPlacement(*rect, {1.0f, 0.0f}, {0.5f, 0.0f}, {-c * d, 0.0f});
            else
                SetPointPlacement(*rect, {c / nf, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f});
        } else if (startOnly) {
            SetPointPlacement(*rect, {1.0f, 1.0f}, {1.0f, 0.5f}, {0.0f, -c * d});
        } else if (endOnly) {
            SetPointPlacement(*rect, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, c * d});
        } else {
            SetPointPlacement(*rect, {0.5f, c / nf}, {0.5f, 0.5f}, {0.0f, 0.0f});
        }
    }
}

void TabBar::OnTabSelected(Tab* tab) {
    // Selections made while the bar is inactive or disabled are neither stored nor reported.
    if (!isActiveAndEnabled()) return;
    auto found = std::find_if(_items.begin(), _items.end(), [tab](const TabBarItem& i) { return i.tab.get() == tab; });
    if (found == _items.end()) return;
    // Stored before the event, so listeners find the new tag in place.
    _selectedItemTag = found->tag;
    OnTabBarDidSelectItem.Invoke(found->tag);
}

}  // namespace VelmoraNet::UserInterface
