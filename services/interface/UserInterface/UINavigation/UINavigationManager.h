#pragma once
// Keyboard and pad focus for the services' screens, on the services root's object. It keeps the
// focused control, moves focus along explicit chains or to the closest control in a direction,
// validates or cancels, and enters or leaves text editing on input fields. It is also the lock that
// scene transitions take: while any request to ignore interaction events is open, the interface's
// event system sends nothing. Main thread.
//
// The event system is shared with the game's own screens: the manager turns the event system's
// navigation off only on the roots that hold focusables, and it lets go of its focus when the
// player selects a control that is not a focusable, so the game's keyboard navigation keeps working.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/foundation/Foundation/SceneTransitionManager.h"
#include "services/interface/UserInterface/UINavigation/UINavigationInput.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class UIEventSystem;
class UIRoot;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class Focusable;
class FocusableLayer;

class UINavigationManager : public engine::Behaviour, public Foundation::InteractionLock {
public:
    static constexpr const char* _documentation =
        "Focus navigation of the services' screens; added to the services root when missing.";
    static constexpr const char* _kModuleName = "UINavigationManager";
    static constexpr const char* kMissingInput =
        "\"navigationInput\" is null. #define UINAVIGATION, provide your own version or deactivate "
        "UINavigationManager in CoreApplication";

    enum class Direction { Left = 0, Up = 1, Right = 2, Down = 3, Next = 4, Previous = 5 };
    /// Editor drawing only: no effect in a running program.
    enum class GizmosLevel { Minimalist = 0, HorizontalGradient = 1, VerticalGradient = 2 };
    struct FocusablePosition {
        Focusable* focusable = nullptr;
        glm::vec2 deltaPosition{0.0f};  ///< from the origin, in viewport units
        float squaredDistance = 0.0f;
    };

    /// Makes the services root add the manager and a root FocusableLayer to its object when they
    /// are missing. Call once at start-up, before the root is created.
    static void RegisterWithRoot();
    /// The services root's manager; null without a root (logged by the root) or while quitting.
    static UINavigationManager* Find();

    /// Run by every "back" without focus, after the first layer's own.
    engine::Event<> OnBackAction;
    /// When it answers true and nothing has focus, focus is given. Default: a game controller is connected.
    std::function<bool()> forceToGiveFocus;
    /// The cue shown when focus cannot move. Default: a bounce of the control.
    std::function<void(Focusable*)> highlightFocusable;
    /// Weight of the off-axis offset in the closest-control search.
    float directionalWeight = 2.0f;
    GizmosLevel gizmosLevel = GizmosLevel::Minimalist;

    /// The input source, or null (the application installs none).
    UINavigationInput* navigationInput() const { return _navigationInput.get(); }
    void SetNavigationInput(std::unique_ptr<UINavigationInput> input) { _navigationInput = std::move(input); }

    void RegisterFocusableLayer(FocusableLayer* layer);
    void UnRegisterFocusableLayer(FocusableLayer* layer);
    /// The cached root layer, else the first registered one; null (logged) without any.
    FocusableLayer* RootFocusableLayer();

    bool HasFocus() const { return _currentFocusable.get() != nullptr; }
    Focusable* CurrentFocusable() const { return _currentFocusable.get(); }
    bool IsEditingInputField() const { return _isEditingInputField; }
    /// The focusables reachable this frame, top layer first. Do not store.
    const std::vector<engine::Ref<Focusable>>& ReachableFocusables() const { return _focusables; }

    void MoveFocus(Direction direction);
    void LoseFocus();
    void ValidateFocusable();
    void CancelCurrentContext();
    void FindFocusableInputFieldAndEnterEditMode();
    void HandleInputString(const std::string& text);
    /// Only sets the current focusable.
    void _UpdateFocus(Focusable* focusable);

    void BeginIgnoringInteractionEvents(const std::string& requester) override;
    /// An End without a matching Begin is logged at Error and changes nothing.
    void EndIgnoringInteractionEvents(const std::string& requester) override;
    int IgnoringInteractionEventsRequestCount() const { return _ignoringInteractionEventsRequestCount; }

    /// The layers and their focusables, for diagnostics.
    std::string PrettyPrint() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SwitchEventSystemNavigation(engine::ui::UIEventSystem& events);
    void RebuildReachable();
    Focusable* FollowChain(Focusable* from, Direction direction) const;
    Focusable* FindClosestFocusable(Focusable* origin, Direction direction) const;
    void SetCurrent(Focusable* focusable);
    void StartEditing();
    void StopEditing();
    void ApplyIgnoringInteractionEvents();
    /// Clears the event system's selection when it is one of the manager's focusables.
    void ClearOwnSelection();

    engine::Ref<FocusableLayer> _rootFocusableLayer;
    std::vector<engine::Ref<FocusableLayer>> _focusableLayers;
    engine::Ref<Focusable> _currentFocusable;
    std::vector<engine::Ref<Focusable>> _focusables;
    bool _isEditingInputField = false;
    std::unique_ptr<UINavigationInput> _navigationInput;
    int _ignoringInteractionEventsRequestCount = 0;

    engine::Ref<engine::GameObject> _lastSelected;  ///< what the manager last made the selection
    std::vector<engine::Ref<engine::ui::UIRoot>> _quietRoots;  ///< roots whose navigation it turned off
    engine::RoutineHandle _bounce;
};

}  // namespace VelmoraNet::UserInterface
