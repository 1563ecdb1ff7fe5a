#pragma once
// The community hub: the services' online-status service and the host of the hub's panels. Each
// frame (and once when enabled) it polls network reachability, the token gate's token flags and
// its user record, keeps them as flags that the rest of the system reads, and raises a change event
// on each change. Callers require one of the five status kinds and get one of their two callbacks.
// Added to the services root's scene object by CommunityHubLauncher. Main thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubContent.h"
#include "services/interface/UserInterface/CommunityHub/RequiredOnlineStatus.h"

namespace engine::ui {
class UIRect;
}
namespace VelmoraNet::Network::RestApi {
class User;
}

namespace VelmoraNet::UserInterface {

class CommunityHubLayout;

class CommunityHub final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "CommunityHub";
    static constexpr const char* kLayoutTemplatePath = "VelmConnect/VorCommunityHubLayout";
    using Callback = RequiredOnlineStatus::Callback;
    using UserRecord = std::shared_ptr<const Network::RestApi::User>;

    CommunityHub();
    ~CommunityHub() override;

    /// Answers later or at once through exactly one of the callbacks (either may be empty). Throws
    /// std::out_of_range for a kind that is not registered.
    void RequireOnlineStatus(std::type_index kind, Callback onSuccess, Callback onFailure,
                             bool silentFailure);
    template <class Kind>
    void RequireOnlineStatus(Callback onSuccess, Callback onFailure, bool silentFailure) {
        RequireOnlineStatus(typeid(Kind), std::move(onSuccess), std::move(onFailure), silentFailure);
    }

    std::vector<std::type_index> RequiredOnlineStatuses() const;
    int RequiredOnlineStatusesCount() const { return static_cast<int>(_statuses.size()); }
    /// Throws std::out_of_range for a kind that is not registered.
    RequiredOnlineStatus& RequiredOnlineStatusForType(std::type_index kind) const;
    template <class Kind>
    Kind& RequiredOnlineStatusFor() const {
        return static_cast<Kind&>(RequiredOnlineStatusForType(typeid(Kind)));
    }

    bool IsNetworkReachable() const { return _isNetworkReachable; }
    bool HasPublicScopeToken() const { return _hasPublicScopeToken; }
    bool HasPrivateScopeToken() const { return _hasPrivateScopeToken; }
    /// The user record last seen on the token gate; null when none.
    const UserRecord& UserDetails() const { return _userDetails; }

    engine::Event<bool> networkReachabilityDidChange;
    engine::Event<bool> publicScopeTokenDidChange;
    engine::Event<bool> privateScopeTokenDidChange;
    engine::Event<const UserRecord&> UserDetailsDidChange;
    engine::Event<glm::vec2, glm::vec2> layoutDidChange;

    void AddContent(std::shared_ptr<CommunityHubContent> content);
    void RemoveContent(const std::shared_ptr<CommunityHubContent>& content);
    void RemoveAllContent();
    /// A copy of the displayed contents, in the order added.
    std::vector<std::shared_ptr<CommunityHubContent>> CommunityHubContents() const { return _contents; }
    void SetCommunityHubContents(std::vector<std::shared_ptr<CommunityHubContent>> contents);

    void AddTransformToAutoLayout(engine::ui::UIRect* rectangle);
    void RemoveTransformToAutoLayout(engine::ui::UIRect* rectangle);
    const std::vector<engine::Ref<engine::ui::UIRect>>& TransformsToAutoLayout() const { return _autoLayout; }

    /// The game area of the current layout; (0, 0) and (1, 1) without a layout.
    glm::vec2 LayoutSafeAreaAnchorMin() const;
    glm::vec2 LayoutSafeAreaAnchorMax() const;
    void CallLayoutDidChangeEvent();

    /// Null while the hub is disabled.
    CommunityHubLayout* communityHubLayout() const;
    /// The skin of the launcher on the hub's object; null without one.
    const CommunityHubSkin* Skin() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Kind>
    void Register() {
        static_assert(std::is_base_of_v<RequiredOnlineStatus, Kind>,
                      "Must be a subclass of RequiredOnlineStatus");
        Register(typeid(Kind), Kind::kName, [] { return std::make_shared<Kind>(); });
    }
    void Register(std::type_index kind, const char* name,
                  const std::function<std::shared_ptr<RequiredOnlineStatus>()>& make);
    void Poll();
    void MarkLayout();

    std::map<std::type_index, std::shared_ptr<RequiredOnlineStatus>> _statuses;
    std::vector<std::type_index> _registrationOrder;
    std::vector<std::shared_ptr<CommunityHubContent>> _contents;
    std::vector<engine::Ref<engine::ui::UIRect>> _autoLayout;
    engine::Ref<CommunityHubLayout> _layout;
    bool _isNetworkReachable = false;
    bool _hasPublicScopeToken = false;
    bool _hasPrivateScopeToken = false;
    UserRecord _userDetails;
};

}  // namespace VelmoraNet::UserInterface
