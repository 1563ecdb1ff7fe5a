/*
 * Starts and stops the community hub as a component on the launcher's own object, and gives other
 * code static access to the hub and its skin. RegisterWithRoot has to run first, as it claims the
 * companion slot that Find reads. Launching settles the skin, adds the hub, sets up its layout and
 * then raises the start event; stopping destroys the hub before the stop event. _hub is the
 * running state: both calls return without an event when there is nothing to change.
 */
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/CoreApplicationPlugins.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/Account/LoginBannerContentController.h"
#include "services/interface/UserInterface/Account/UserAccountContentController.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubDebugContents.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayout.h"
#include "services/interface/UserInterface/CommunityHub/ExpandCollapseButton.h"
#include "services/interface/UserInterface/Console/ConsoleContentController.h"
#include "services/interface/UserInterface/Console/ConsoleTableViewCell.h"
#include "services/interface/UserInterface/TableView/TableView.h"
#include "services/interface/UserInterface/CommunityHub/Tab.h"
#include "services/interface/UserInterface/CommunityHub/TabBar.h"

namespace VelmoraNet::UserInterface {

using Foundation::VelmLogger;

void CommunityHubLauncher::Describe(engine::assets::TypeBuilder<CommunityHubLauncher>& t) {
    t.Field("autoLaunch", &CommunityHubLauncher::autoLaunch)
        .Field("handleSafeArea", &CommunityHubLauncher::handleSafeArea);
}

// The registered names are plain strings, independent of the C++ class names, so renaming a class
// does not change the name it is registered under.
void CommunityHubLauncher::RegisterWithRoot() {
    engine::assets::Register<CommunityHubSkin>("CommunityHubSkin");
    engine::assets::Register<CommunityHubLayout>("CommunityHubLayout");
    engine::assets::Register<TabBar>("TabBar");
    engine::assets::Register<Tab>("Tab");
    engine::assets::Register<ExpandCollapseButton>("ExpandCollapseButton");
    engine::assets::Register<ConsoleContentController>("ConsoleContentController");
    engine::assets::Register<ConsoleTableViewCell>("ConsoleTableViewCell");
    engine::assets::Register<TableView>("TableView");
    engine::assets::Register<LoginBannerContentController>("LoginBannerContentController");
    engine::assets::Register<UserAccountContentController>("UserAccountContentController");
    engine::assets::Register<CommunityHubLauncher>("CommunityHubLauncher");
    Foundation::CoreApplicationPlugins::RegisterCompanion<CommunityHubLauncher>(
        Foundation::CompanionSlot::CommunityHubLauncher, "CommunityHubLauncher");
}

// Null while there is no services root or it has no launcher; RootCommunityHub and RootSkin pass
// that null on.
CommunityHubLauncher* CommunityHubLauncher::Find() {
    Foundation::CoreApplication* root = Foundation::CoreApplication::Instance();
    return root ? root->Companion<CommunityHubLauncher>() : nullptr;
}

CommunityHub* CommunityHubLauncher::RootCommunityHub() {
    CommunityHubLauncher* launcher = Find();
    return launcher ? launcher->communityHub() : nullptr;
}

const CommunityHubSkin* CommunityHubLauncher::RootSkin() {
    CommunityHubLauncher* launcher = Find();
    return launcher ? launcher->communityHubSkin.get() : nullptr;
}

void CommunityHubLauncher::Start() {
    // Installed whether or not the hub launches now, since the host launches it itself when debug
    // contents are shown.
    if (Foundation::CoreApplicationDelegate* appDelegate = GetComponent<Foundation::CoreApplicationDelegate>())
        appDelegate->SetDebugContentsHost(std::make_shared<CommunityHubDebugContents>(this));
    if (autoLaunch) LaunchCommunityHub();
}

void CommunityHubLauncher::LaunchCommunityHub() {
    if (_hub) return;
    VelmLogger::Debug(_kModuleName, std::string_view("Launch Community Hub"));
    // Settled before the hub is added, so the skin is in place when contents ask for it through
    // RootSkin.
    if (!communityHubSkin) {
        VelmLogger::Warning(_kModuleName,
                            std::string_view("Community Hub Skin not provided -> Fall back to default"));
        auto builtIn =
            engine::assets::Resources::TryLoad<CommunityHubSkin>(CommunityHubSkin::kDefaultSkinPath);
        // A copy, so changes to this launcher's skin do not reach the loaded built-in asset. If
        // loading fails the hub still starts, but InstantiateDisplayedPart then returns null.
        if (builtIn)
            communityHubSkin = engine::assets::CopyAsset(*builtIn.value());
        else
            VelmLogger::Error(_kModuleName,
                              "The built-in hub skin could not be loaded: " + builtIn.error().message);
    }
    // Adding the hub creates and enables it at once, so its layout exists below.
    _hub = gameObject()->AddComponent<CommunityHub>();
    // Null when the hub could not make its layout from the template; the launch goes on without
    // one.
    if (CommunityHubLayout* layout = _hub->communityHubLayout()) {
        layout->SetHandleSafeArea(handleSafeArea);
        // The hub marked its layout while being enabled, before handleSafeArea was passed on, so
        // it is marked again.
        layout->SetNeedsUpdateLayout();
    }
    // Raised last, so listeners such as AutoLayoutRectTransform meet a hub whose layout is already
    // set up.
    communityHubDidStart.Invoke();
}

void CommunityHubLauncher::StopCommunityHub() {
    if (!_hub) return;
    VelmLogger::Debug(_kModuleName, std::string_view("Stop Community Hub"));
    // Destroyed at once and forgotten before the event, so a handler of communityHubDidStop can
    // launch a new hub straight away.
    engine::DestroyImmediate(_hub.get());
    _hub = nullptr;
    communityHubDidStop.Invoke();
}

}  // namespace VelmoraNet::UserInterface
