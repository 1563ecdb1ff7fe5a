#pragma once
// The services root's companion that creates and removes the community hub on the root's own
// scene object; with `autoLaunch` it launches the hub when it starts. Main thread.

#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubSkin.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace VelmoraNet::UserInterface {

class CommunityHub;

class CommunityHubLauncher final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "CommunityHubLauncher";
    static void Describe(engine::assets::TypeBuilder<CommunityHubLauncher>& t);

    /// Registers the launcher as the services root's companion and the hub's types for templates.
    static void RegisterWithRoot();
    /// The services root's launcher; null without a root (logged by its lookup) or a launcher.
    static CommunityHubLauncher* Find();
    /// The services root's launched hub; null when there is none.
    static CommunityHub* RootCommunityHub();
    /// The services root's hub skin; null without a root, a launcher or a skin.
    static const CommunityHubSkin* RootSkin();

    void LaunchCommunityHub();
    void StopCommunityHub();
    bool IsCommunityHubLaunched() const { return static_cast<bool>(_hub); }
    CommunityHub* communityHub() const { return _hub.get(); }

    engine::Event<> communityHubDidStart;
    engine::Event<> communityHubDidStop;

    engine::assets::Asset<CommunityHubSkin> communityHubSkin;  ///< set in code; empty takes the default
    bool autoLaunch = false;
    bool handleSafeArea = true;

protected:
    void Start() override;

private:
    engine::Ref<CommunityHub> _hub;
};

}  // namespace VelmoraNet::UserInterface
