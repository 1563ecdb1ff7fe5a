/*
 * Instantiates the account panel from the hub skin for a display mode, hands its controller the
 * close button setting and relays the controller's close and logout events to its own listeners.
 * Disposing destroys the part and drops the controller, after which another load can build a new
 * one.
 */
#include "services/interface/UserInterface/Account/UserAccountContent.h"

#include "engine/core/GameObject.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/Account/UserAccountContentController.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"

namespace VelmoraNet::UserInterface {

void UserAccountContent::LoadDisplayedContent(Foundation::Preferences::DisplayMode displayMode) {
    if (root || _controller) return;
    engine::GameObject* part = InstantiateDisplayedPart(&CommunityHubSkin::userAccountContentPrefabs, displayMode);
    _controller = part ? part->GetComponent<UserAccountContentController>() : nullptr;
    if (!_controller) {
        Foundation::VelmLogger::Debug(_kModuleName, std::string_view("Incomplete UserAccountContent Prefab"));
        DisposeDisplayedContent();
    } else {
        // Handed over at load only; a later change of this object's flag does not reach a
        // controller that is already loaded.
        _controller->shouldDisplayCloseButton = shouldDisplayCloseButton;
        _controller->UserAccountDidClose.Add([this] { UserAccountDidClose.Invoke(); });
        _controller->UserDidLogOut.Add([this] { UserDidLogOut.Invoke(); });
    }
    // Runs even when the prefab was incomplete, so the tab gets its icons without a panel.
    if (const CommunityHubSkin* skin = CommunityHubLauncher::RootSkin())
        SetTabIcons(skin->userAccountContentIcons);
}

void UserAccountContent::DisposeDisplayedContent() {
    DestroyDisplayedPart();
    _controller = nullptr;
}

}  // namespace VelmoraNet::UserInterface
