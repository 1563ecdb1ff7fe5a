/*
 * Ties a list row to its widgets, either of which may be unset: Awake hooks the toggle's change,
 * and without a widget the accessors give no name, not selected or no effect.
 */
#include "services/samples/Item.h"

#include "engine/assets/Registry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"

void Item::Describe(engine::assets::TypeBuilder<Item>& t) {
    t.Field("m_Toggle", &Item::m_Toggle)
        .Field("m_Label", &Item::m_Label)
        .Field("m_OnSelectedChanged", &Item::m_OnSelectedChanged)
        .Field("m_Value", &Item::m_Value);
}

void Item::Awake() {
    if (m_Toggle) m_Toggle->onChange.Add(this, &Item::ToggleChanged);
}

void Item::ToggleChanged() {
    if (m_Toggle) SetSelectedByUI(m_Toggle->value());
}

std::optional<std::string> Item::Name() const {
    if (!m_Label) return std::nullopt;
    return m_Label->text();
}

void Item::SetName(const std::string& name) {
    if (m_Label) m_Label->setText(name);
}

bool Item::Selected() const {
    return m_Toggle && m_Toggle->value();
}

void Item::SetSelected(bool selected) {
    if (m_Toggle) m_Toggle->SetWithoutNotify(selected);
}

// When ToggleChanged calls, the toggle already holds this value, so the silent write cannot
// re-enter; listeners then read the new state through Selected.
void Item::SetSelectedByUI(bool selected) {
    SetSelected(selected);
    m_OnSelectedChanged.Invoke();
}
