#pragma once
// UIButton: a clickable object. Its target (its own object unless set) shows the state by colour,
// faded over `duration`, and by sprite when sprite names are given for the states. A click, or
// the submit key while selected, runs `onClick`. `isEnabled` switches the button's collider, so a
// disabled button takes no input and shows its disabled colour.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Events.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

/// Numeric values kept for scene files.
enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

class UIButton : public Behaviour, public UIEventHandler {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    /// The button whose click callbacks are running, else null.
    static UIButton* current();

    /// The object whose widget is tinted and whose sprite is swapped (this object when unset).
    Ref<GameObject> tweenTarget;
    /// The target widget's colour when the button starts.
    Color defaultColor = Color::white();
    Color hover = Color::FromBytes(225, 200, 150);
    Color pressed = Color::FromBytes(183, 163, 123);
    Color disabledColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    /// Seconds of the colour fade between states.
    float duration = 0.2f;
    /// Sprite names for the target sprite's states; empty keeps the current sprite.
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;

    CallbackList<> onClick;

    bool isEnabled() const;
    void setIsEnabled(bool enabled);
    ButtonState state() const { return state_; }
    /// Shows a state, at once or fading.
    void SetState(ButtonState state, bool instant);

    bool Handles(UIEventType type) const override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Awake() override;
    EventFilter OnHover(const HoverEvent& e) override;
    EventFilter OnPress(const PressEvent& e) override;
    EventFilter OnClick(const ClickEvent& e) override;
    EventFilter OnSubmit(const SubmitEvent& e) override;
    /// Runs onClick with `current` set (a subclass may add to what a click does).
    virtual void Clicked();

private:
    GameObject* Target() const;
    void Init();

    ButtonState state_ = ButtonState::Normal;
    bool hovered_ = false;
    bool initialized_ = false;
};

}  // namespace engine::ui
