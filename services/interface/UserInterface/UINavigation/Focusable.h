#pragma once
// A control that can take keyboard and pad focus: it marks the button, toggle, slider or input
// field on its object. Focusables belong to the nearest FocusableLayer above them (else the
// manager's root layer) while they are enabled. An explicit chain (`next`, and `previous` filled
// from the predecessor) orders Tab navigation.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class UIInput;
class UIRoot;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class FocusableLayer;

class Focusable : public engine::Behaviour {
public:
    static constexpr const char* _documentation =
        "Put it beside a UIButton, UIToggle, UISlider or UIInput to let focus navigation reach the control.";
    static constexpr const char* _kModuleName = "Focusable";

    /// The preferred first focus of its layer.
    bool firstFocusable = false;
    engine::Ref<Focusable> next;
    /// Set at start from the predecessor's `next`.
    engine::Ref<Focusable> previous;

    /// The selectable control on the object (button, toggle, slider or input field), or null.
    engine::Behaviour* Selectable() const;
    engine::ui::UIInput* InputField() const;
    bool IsInputField() const { return InputField() != nullptr; }
    /// The control takes input: it is there and enabled.
    bool IsInteractable() const;
    /// Active, enabled and interactable: navigation may land here.
    bool IsNavigable() const;
    /// The interface root among the object's parents, or null.
    engine::ui::UIRoot* Canvas() const;
    /// The first FocusableLayer from the object's parent up, else the manager's root layer.
    FocusableLayer* GetFocusableLayer() const;
    /// Where the control sits on screen, in 0..1 of the root (or of the camera's viewport).
    glm::vec2 ViewportPosition() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Gather() const;

    mutable bool _gathered = false;
    mutable engine::Ref<engine::Behaviour> _selectable;
    mutable engine::Ref<engine::ui::UIInput> _inputField;
    mutable engine::Ref<engine::ui::UIRoot> _canvas;
    engine::Ref<FocusableLayer> _registeredLayer;
};

}  // namespace VelmoraNet::UserInterface
