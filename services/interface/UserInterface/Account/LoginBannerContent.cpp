/*
 * Instantiates the banner from the hub skin for a display mode, keeps the controller found on it
 * and relays that controller's account selection to its own listeners. The auto-collapse choice is
 * also held here, so it outlives the displayed part and is handed to each newly loaded controller.
 */
#include "services/interface/UserInterface/Account/LoginBannerContent.h"

#include "engine/core/GameObject.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/Account/LoginBannerContentController.h"

namespace VelmoraNet::UserInterface {

void LoginBannerContent::LoadDisplayedContent(Foundation::Preferences::DisplayMode displayMode) {
    // A part already loaded is kept even if displayMode differs; DisposeDisplayedContent has to
    // run before another can load.
    if (root || _controller) return;
    engine::GameObject* part = InstantiateDisplayedPart(&CommunityHubSkin::loginBannerContentPrefabs, displayMode);
    _controller = part ? part->GetComponent<LoginBannerContentController>() : nullptr;
    if (!_controller) {
        Foundation::VelmLogger::Debug(_kModuleName, std::string_view("Incomplete LoginBannerContent Prefab"));
        DisposeDisplayedContent();
        return;
    }
    _controller->SetAllowAutoCollapse(_allowAutoCollapse);
    _controller->LoginBannerDidSelectAccount.Add([this] { LoginBannerDidSelectAccount.Invoke(); });
}

void LoginBannerContent::DisposeDisplayedContent() {
    DestroyDisplayedPart();
    _controller = nullptr;
}

void LoginBannerContent::SetAllowAutoCollapse(bool allow) {
    _allowAutoCollapse = allow;
    if (_controller) _controller->SetAllowAutoCollapse(allow);
}

}  // namespace VelmoraNet::UserInterface
