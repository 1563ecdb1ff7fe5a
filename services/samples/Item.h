#pragma once
// One row of a sample list: a toggle, a label, a value. Setting Selected from code moves the
// toggle without its notification; the row's toggle reports the user's changes through
// SelectedByUI, which raises m_OnSelectedChanged. Main thread.

#include <optional>
#include <string>

#include "engine/assets/PersistentEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UILabel;
class UIToggle;
}  // namespace engine::ui

class Item final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Item>& t);

    engine::Ref<engine::ui::UIToggle> m_Toggle;
    engine::Ref<engine::ui::UILabel> m_Label;
    engine::assets::PersistentEvent<> m_OnSelectedChanged;
    int m_Value = -1;

    int Value() const { return m_Value; }
    void SetValue(int value) { m_Value = value; }
    /// None without a label.
    std::optional<std::string> Name() const;
    void SetName(const std::string& name);
    bool Selected() const;
    void SetSelected(bool selected);
    void SetSelectedByUI(bool selected);
    engine::assets::PersistentEvent<>& OnSelectedChanged() { return m_OnSelectedChanged; }

protected:
    void Awake() override;

private:
    void ToggleChanged();
};
