/*
 * Builds and queries a scroll list. Awake caches the scroll view and the template's height, so it
 * has to run before rows are made; InitList turns each record into text through ToText and passes
 * it to CreateListItem, which appends to m_Items. The finders return an index that SetSelected
 * takes, and a row's own change event is forwarded through m_OnSelectionChanged.
 */
#pragma once
// The base of the samples' list screens: rows copied from a row template into a scroll view's
// content, one row height apart, found by name or value and selected by index. Main thread.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/PersistentEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "services/samples/Item.h"

template <class T>
class ListBehaviour : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_ItemPrefab;
    float m_RowHeight = 0.0f;
    engine::Ref<engine::ui::UIScrollView> m_ScrollRect;
    std::vector<engine::Ref<Item>> m_Items;
    engine::assets::PersistentEvent<> m_OnSelectionChanged;

    engine::GameObject* ItemPrefab() const { return m_ItemPrefab.get(); }
    void SetItemPrefab(engine::GameObject* prefab) { m_ItemPrefab = prefab; }

    void ClearList() {
        engine::ui::UIRect* content = Content();
        if (!content) return;
        engine::Transform* parent = content->transform();
        // Destroys whatever sits under the content, not just the rows in m_Items. Going from last
        // to first keeps the remaining indices valid even if a child leaves its parent at once.
        for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
        m_Items = {};
    }
    // Adds to m_Items and starts positions again at index 0, so call ClearList first or new rows
    // land on the old ones.
    virtual void InitList(std::vector<T>& data) {
        if (!Content()) return;
        for (std::size_t i = 0; i < data.size(); ++i) {
            const int index = static_cast<int>(i);
            // The index doubles as the value, so SelectedList gives positions unless a derived
            // class overrides this.
            CreateListItem(index, index, ToText(data[i]));
        }
    }
    void CreateListItem(int index, int value, const std::string& name) {
        if (!m_ItemPrefab) return;
        engine::GameObject* row = engine::Instantiate(m_ItemPrefab.get());
        if (!row) return;
        row->SetActive(true);
        row->setName(name);
        if (auto* rect = row->GetComponent<engine::ui::UIRect>(); rect && Content()) {
            engine::ui::UIRect* content = Content();
            row->transform()->SetParent(content->transform(), false);
            row->transform()->setLocalScale(glm::vec3(1.0f));
            row->transform()->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            rect->SetWidth(content->width());
            const glm::vec2 size = rect->size();
            // The offsets lie one full size apart around the pivot: a 200 by 40 row with pivot
            // (0.5, 1) gets (-100, -40) and (100, 0).
            rect->SetOffsets(-size * rect->pivot(), size * (glm::vec2(1.0f) - rect->pivot()));
            const glm::vec2 at = rect->localPosition();
            // Rows go downwards: with a height of 40, indices 0, 1 and 2 sit at y 0, -40 and -80.
            rect->SetLocalPosition({at.x, -static_cast<float>(index) * m_RowHeight});
        }
        // A copy without an Item still shows, but it is not in m_Items and so cannot be found or
        // selected.
        if (Item* item = row->GetComponent<Item>()) {
            item->SetName(name);
            item->SetValue(value);
            item->OnSelectedChanged().Add(this, &ListBehaviour::SelectionChanged);
            m_Items.emplace_back(item);
        }
    }
    // The first match wins, and a row without a label matches nothing. The -1 for no match can go
    // straight to SetSelected, whose range check ignores it.
    int FindItemByName(const std::string& name) const {
        for (std::size_t i = 0; i < m_Items.size(); ++i)
            if (m_Items[i] && m_Items[i]->Name() == name) return static_cast<int>(i);
        return -1;
    }
    int FindItemByValue(int value) const {
        for (std::size_t i = 0; i < m_Items.size(); ++i)
            if (m_Items[i] && m_Items[i]->Value() == value) return static_cast<int>(i);
        return -1;
    }
    void SetSelectedAll(bool selected) {
        for (const engine::Ref<Item>& item : m_Items)
            if (item) item->SetSelected(selected);
    }
    void SetSelected(int index, bool selected) {
        if (index >= 0 && index < static_cast<int>(m_Items.size()) && m_Items[static_cast<std::size_t>(index)])
            m_Items[static_cast<std::size_t>(index)]->SetSelected(selected);
    }
    std::vector<int> SelectedList() const {
        std::vector<int> values;
        for (const engine::Ref<Item>& item : m_Items)
            if (item && item->Selected()) values.push_back(item->Value());
        return values;
    }

protected:
    void Awake() override {
        m_ScrollRect = GetComponent<engine::ui::UIScrollView>();
        if (m_ItemPrefab)
            if (auto* rect = m_ItemPrefab->GetComponent<engine::ui::UIRect>()) m_RowHeight = rect->height();
    }
    engine::ui::UIRect* Content() const { return m_ScrollRect ? m_ScrollRect->content.get() : nullptr; }
    virtual std::string ToText(const T& value) const = 0;

private:
    void SelectionChanged() { m_OnSelectionChanged.Invoke(); }
};
