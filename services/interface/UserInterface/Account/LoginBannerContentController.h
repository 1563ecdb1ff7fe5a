#pragma once
// The login banner of the community hub: a header that slides between hidden, partial and full
// positions by the account state (offline, signed out, signing in, signed in), offers the login
// button or the player's name and avatar, and, when allowed, folds back to partial 4 s after it
// opened by itself. Main thread.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/account/Utils/AvatarManager.h"

namespace engine {
class GameObject;
}
namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIButton;
class UILabel;
class UIRect;
class UISprite;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class LoginBannerContentController final : public engine::Behaviour {
public:
    enum class State { Unknown = 0, Error = 1, NotAuthenticated = 2, Authenticating = 3, Authenticated = 4 };
    enum class DisplayState { Hidden = 0, Partial = 1, Full = 2, TemporaryFull = 3 };
    static constexpr const char* _kModuleName = "LoginBannerContentController";
    static constexpr float _collapseAnimationSmoothing = 10.0f;
    static constexpr float _collapseTimerDuration = 4.0f;
    static void Describe(engine::assets::TypeBuilder<LoginBannerContentController>& t);

    engine::Ref<engine::ui::UIRect> contentTransform;
    engine::Ref<engine::ui::UIRect> expandedTransformRef, collapsedTransformRef, hiddenTransformRef;
    engine::Ref<engine::GameObject> networkErrorIndicator, notAuthenticatedAvatarGroup, authenticatingAvatarGroup,
        authenticatedAvatarGroup;
    engine::Ref<engine::ui::UISprite> avatarImage;
    engine::Ref<engine::ui::UIButton> loginButton, accountButton;
    engine::Ref<engine::ui::UILabel> accountButtonText;
    engine::Event<> LoginBannerDidSelectAccount;

    bool AllowAutoCollapse() const { return _allowAutoCollapse; }
    /// Stops a running collapse timer and aims again.
    void SetAllowAutoCollapse(bool allow);
    State _State() const { return _state; }
    /// A new state picks the display state by its table; the same state does nothing.
    void Set_State(State state);
    DisplayState _DisplayState() const { return _displayState; }
    void Set_DisplayState(DisplayState state);
    bool CollapseTimerRunning() const { return _collapseTimerRunning; }
    /// Where the content slides toward; null without references.
    engine::ui::UIRect* Target() const { return _target.get(); }

    void OnLoginButtonClicked();
    void OnAccountButtonClicked() { LoginBannerDidSelectAccount.Invoke(); }
    void OnBannerClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ChangeDisplayState(DisplayState state);
    void _UpdateTargetTransform();
    void StopTimer();
    State ComputeState() const;
    void ShowIndicators();

    State _state = State::Unknown;
    DisplayState _displayState = DisplayState::Hidden;
    bool _allowAutoCollapse = true;
    engine::Ref<engine::ui::UIRect> _target;
    float _collapseTimer = 0.0f;
    bool _collapseTimerRunning = false;
    Utils::AvatarManager::Handle _avatarRetrieval;
    bool _avatarPending = false;
    std::optional<int> _tokenRequestId;
};

}  // namespace VelmoraNet::UserInterface
