#pragma once
// UIToggle: an on/off switch, optionally in a group (toggles of one non-zero group are exclusive:
// switching one on switches the others off). Its active widget (a check mark) shows when it is on,
// faded or at once. `onChange` runs on every change of value, unless the value is set without
// notification. In a group, the one toggle that is on cannot be switched off by a click unless
// `optionCanBeNone`.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Events.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIWidget;

/// Whether a change runs the change callbacks.
enum class Notify { No, Yes };

class UIToggle : public Behaviour, public UIEventHandler {
public:
    static void Describe(assets::TypeBuilder<UIToggle>& t);

    /// The toggle whose change callbacks are running, else null.
    static UIToggle* current();
    /// The toggle that is on in a group, or null.
    static UIToggle* GetActiveToggle(int group);

    int group = 0;
    Ref<UIWidget> activeSprite;
    bool instantTween = false;
    bool startsActive = false;
    bool optionCanBeNone = false;
    CallbackList<> onChange;

    bool value() const { return isActive_; }
    void setValue(bool v) { Set(v, Notify::Yes); }
    void Set(bool state, Notify notify);
    void SetWithoutNotify(bool state) { Set(state, Notify::No); }

    bool Handles(UIEventType type) const override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Awake() override;
    EventFilter OnClick(const ClickEvent& e) override;
    EventFilter OnSubmit(const SubmitEvent& e) override;

private:
    void Toggle();
    void ShowActive(bool instant);

    bool isActive_ = false;
    bool started_ = false;
};

}  // namespace engine::ui
