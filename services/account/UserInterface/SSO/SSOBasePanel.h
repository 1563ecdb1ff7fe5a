#pragma once
// SSOBasePanel: one panel of the sign-in wizard, set up in the wizard's template: its buttons in a
// fixed order (index 1 confirms; the login panel's index 2 resets the password) and an optional
// top panel shown and hidden with it. While waiting for the service every button is disabled and
// the waiting one shows its spinner. Main thread.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIButton;
}

namespace VelmoraNet::UserInterface::SSO {

class SSOBasePanel : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "SSOBasePanel";
    static constexpr int kConfirmButton = 1;

    static void Describe(engine::assets::TypeBuilder<SSOBasePanel>& t);

    /// Waiting off, the panel and its top panel active.
    virtual void Show();
    /// The panel and its top panel inactive.
    virtual void Hide();
    bool IsShown() const;

    /// Waiting with index -1 logs a Warning: no button shows the spinner then.
    void SwitchWaitingPanelMode(bool isWaiting, int waitingButtonIndex = -1);
    bool IsWaiting() const { return waiting_; }

    engine::ui::UIButton* Button(int index) const;
    /// Out of waiting only: a waiting panel keeps every button disabled.
    void SetButtonEnabled(int index, bool enabled);
    /// The buttons follow the panel's requirements again (not while waiting).
    void RefreshButtons() {
        if (!waiting_) UpdateButtons();
    }

    std::vector<engine::Ref<engine::ui::UIButton>> _buttons;
    engine::Ref<engine::GameObject> _topPanel;

protected:
    /// After waiting ends with every button enabled: a panel disables again what its requirements
    /// do not allow, so a button never lets through what the panel refuses.
    virtual void UpdateButtons() {}

private:
    bool waiting_ = false;
};

}  // namespace VelmoraNet::UserInterface::SSO
