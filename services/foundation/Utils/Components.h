#pragma once
// The small scene components of the services' utilities: a button with a busy spinner, a node
// that turns at each physics step, a routine runner with an after-action, debounced text input,
// a rectangle that keeps a picture's proportions, and two editor-side markers without run-time
// effect.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIRect.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIButton;
class UIInput;
class UISprite;
class UIWidget;
}  // namespace engine::ui

namespace VelmoraNet::Utils {

/// Shows its caption while not waiting and its spinner while waiting (exactly one of the two).
class ActivityIndicatorButton : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<ActivityIndicatorButton>& t);

    engine::Ref<engine::GameObject> text;
    engine::Ref<engine::GameObject> spinner;
    engine::Ref<engine::ui::UIButton> button;

    bool Waiting() const { return waiting; }
    void SetWaiting(bool value);
    /// The button's interactable flag (false without a button).
    bool Interactable() const;
    void SetInteractable(bool value);

private:
    bool waiting = false;
};

/// Turns its node about its own z axis by Speed degrees at each physics step.
class AutoRotate : public engine::Behaviour {
public:
    float Speed = 1.0f;  ///< degrees per fixed step

protected:
    void FixedUpdate() override;
};

/// Runs a routine to its end, then calls an action.
class CoroutineHelp : public engine::Behaviour {
public:
    /// Starts, on this component, the routine followed by the action (which may be empty).
    void Init(engine::Routine routine, std::function<void()> actionAfterCoroutine);

private:
    engine::Routine Run(engine::Routine routine);
    std::function<void()> actionAfterCoroutine;
};

/// Debounces text input: onValueChanged fires once, with the latest text, after timeOffset
/// seconds without new input (within the call for a timeOffset of 0 or less). Destroying the
/// component drops a pending event.
class DelayedInputFieldEvent : public engine::Behaviour {
public:
    float timeOffset = 0.3f;  ///< seconds of quiet before the event
    engine::Event<std::string> onValueChanged;

    void NewInput(std::string text);

private:
    engine::Routine Delay();
    engine::RoutineHandle runningRoutine;
    float timeLeft = 0.0f;
    std::string message;
};

/// Keeps the element's proportions equal to its target's picture (a sprite widget's texture or a
/// texture widget's): with Width the width stays and the height follows, with Height the other way
/// round. Needs a UIRect on the same object.
class RectRatio : public engine::Behaviour, public engine::ui::IRectListener {
public:
    enum class AxisToFit { Width = 0, Height = 1 };

    engine::Ref<engine::ui::UIWidget> target;  ///< the picture whose proportions are copied
    AxisToFit referenceAxis = AxisToFit::Width;

    float Ratio() const { return ratio; }
    void OnRectDimensionsChanged() override { Apply(); }

protected:
    void OnEnable() override;

private:
    void Apply();
    float ratio = 1.0f;  ///< texture width / height, taken when enabled
    bool applying = false;
};

/// Marks an enumeration field as a set of flags for the scene editor; no run-time effect.
struct EnumFlagAttribute {
    std::optional<std::string> name;  ///< display name
};

class ModifyInputFieldOnEndEditBehaviour {
public:
    /// Called with the sign-in panels' text fields when they are made; changes nothing here.
    static void ModifyBehaviour(engine::ui::UIInput* inputField);
};

}  // namespace VelmoraNet::Utils
