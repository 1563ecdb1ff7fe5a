#pragma once
// What the services root needs of the companions that later modules build: the token gate, the
// cloud identity, the other plain services it owns, and the community hub's side of the debug tools.
// Each module derives its class from the matching interface and registers a maker with
// CoreApplicationPlugins; the root's own code never names them.

#include <memory>
#include <optional>
#include <vector>

namespace VelmoraNet::UserInterface {
class CommunityHubContent;
}

namespace VelmoraNet::Foundation {

/// A plain object owned by the services root (the localization manager, the display preferences,
/// the interface skin...), made during the root's initialisation. Hooks run on the main thread.
class CoreService {
public:
    virtual ~CoreService() = default;
    /// When the root starts, after it recorded the main thread (the localization manager loads here).
    virtual void OnRootStart() {}
    /// Each frame, before the cloud-identity timer (the display preferences refresh here).
    virtual void OnRootUpdate() {}
};

/// The token gate as the root sees it.
class TokenGateService : public CoreService {
public:
    /// The user id of the held user record; none while no record is held.
    virtual std::optional<int> UserDetailsId() const = 0;
};

/// The signed-in user's cloud identity and object-storage client.
class CloudIdentity {
public:
    virtual ~CloudIdentity() = default;
    /// Starts the identity of the user (asynchronously; the object may be used at once).
    virtual void Init(int userId) = 0;
    virtual void Dispose() = 0;
};

/// Panels of the community hub; their class comes with the hub's module.
using CommunityHubContents = std::vector<std::shared_ptr<UserInterface::CommunityHubContent>>;

/// The community hub's side of the debug tools. The hub's module installs one on the root's
/// delegate; without one, showing the debug contents does nothing.
class DebugContentsHost {
public:
    virtual ~DebugContentsHost() = default;
    /// Launches the hub when needed and adds the debug contents: the console tab first when
    /// `withConsole`, then `applicationContents` (the delegate's own), in order.
    virtual void ShowDebugContents(bool withConsole, const CommunityHubContents& applicationContents) = 0;
    virtual void HideDebugContents() = 0;
    virtual void SelectConsoleTab() = 0;
};

}  // namespace VelmoraNet::Foundation
