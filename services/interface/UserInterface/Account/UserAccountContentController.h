#pragma once
// UserAccountContentController: the account panel of the community hub: the signed-in player's
// details, filled once each time the record arrives, and buttons to sign out, get a password
// e-mail, update the e-mail address and edit the profile; its body is a row in landscape and a
// column in portrait. Its profile hand-over also serves the game's login panel: the account web
// site gives a one-time code for the client, and the browser opens the site's token page with the
// code and the player's access token in the address's fragment, which the site reads and no
// browser sends to a server. Main thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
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
namespace VelmoraNet::Network::RestApi {
class BaseEndpoint;
class User;
}  // namespace VelmoraNet::Network::RestApi

namespace VelmoraNet::UserInterface {

class FontSizeHomogenizer;

class UserAccountContentController final : public engine::Behaviour {
public:
    enum class State { Unknown = 0, NotAuthenticated = 1, Authenticating = 2, FetchingUserData = 3, ValidUserData = 4, Error = 5 };
    /// The account service's name in the title (a build text).
    static constexpr const char* kAccountServiceName = "VelmoraNet";
    static void Describe(engine::assets::TypeBuilder<UserAccountContentController>& t);

    engine::Ref<engine::ui::UIRect> container;
    bool shouldDisplayCloseButton = true;
    engine::Ref<engine::GameObject> content, activityIndicator, errorIndicator, notAuthenticatedIndicator;
    engine::Ref<engine::ui::UILabel> title;
    engine::Ref<engine::ui::UISprite> avatarImage;
    engine::Ref<engine::ui::UILabel> nameLabel, loginNameLabel, userIdentifierLabel, emailLabel, registeredLabel;
    engine::Ref<engine::GameObject> coppaIndicator;
    std::vector<engine::Ref<FontSizeHomogenizer>> fontSizeHomogenizers;
    engine::Ref<engine::ui::UIButton> closeButton, logoutButton, getMyPasswordButton, editMyProfileButton,
        updateMyEmailButton;
    engine::Ref<engine::ui::UILabel> getMyPasswordResultLabel;
    engine::Event<> UserAccountDidClose;
    engine::Event<> UserDidLogOut;

    State CurrentState() const { return _state; }
    bool NeedsLayout() const { return _needsLayout; }
    /// How many times the body was laid out again (a row or a column).
    int LayoutPasses() const { return _layoutPasses; }
    bool PasswordRequestPending() const { return static_cast<bool>(_resetPasswordRequest); }

    void OnCloseButtonClicked() { UserAccountDidClose.Invoke(); }
    void OnToggleSDKVersion();
    /// Keeps what the game's own sign-out does not: no local save is cleared here.
    void OnLogoutButtonClicked();
    void OnEditMyAccountButtonClicked() { OpenMyVelmoraProfileInExternalBrowser(); }
    void OnGetMyPasswordButtonClicked();
    void OnUpdateMyEmailButtonClicked();

    static constexpr const char* _kModuleName = "UserAccountContentController";
    static constexpr const char* kCodePath = "/main/v2/oauth/cl2is/code";
    static constexpr const char* kTokenPagePath = "/main/v2/oauth/cl2is/token#code=";
    static constexpr const char* kProfilePath = "/profile";

    /// The account web site: its address ("https://host[:port]", a build setting) and, for test
    /// servers, the certificates to trust in place of the system's.
    struct Site {
        std::string address;
        std::string caFile;
    };
    static void SetAccountSite(Site site);
    static const Site& AccountSite();
    /// The site's address when it is https://; otherwise an Error is logged and nothing is given,
    /// so that no page of it opens.
    static std::optional<std::string> SecureAccountSiteAddress(std::string_view module);

    /// Starts the hand-over on the services root (so it outlives the calling panel). A site that
    /// is not https:// opens nothing and logs an Error; every failure opens the profile page.
    static void OpenMyVelmoraProfileInExternalBrowser();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static engine::Routine CoroutineOpenProfile();
    static engine::Routine LayoutRoutine(engine::Ref<UserAccountContentController> self);
    void RefreshTitle();
    void Fill(const Network::RestApi::User& user);

    float _containerAspect = 0.0f;
    bool _needsLayout = false;
    int _layoutPasses = 0;
    std::shared_ptr<Network::RestApi::BaseEndpoint> _resetPasswordRequest;
    Utils::AvatarManager::Handle _avatarRetrieval;
    State _state = State::Unknown;
    bool _displaySDKVersion = false;
};

}  // namespace VelmoraNet::UserInterface
