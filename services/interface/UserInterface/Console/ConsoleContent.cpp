/*
 * Shows the debug console inside a community hub tab by instantiating a skin template and handing
 * the root delegate's console to the controller found on it. Loading and disposing are a pair:
 * disposal unbinds the console before the part is destroyed, and also serves as the cleanup when
 * loading fails halfway.
 */
#include "services/interface/UserInterface/Console/ConsoleContent.h"

#include "engine/core/GameObject.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/CoreApplicationDelegate.h"
#include "services/foundation/Foundation/VelmLogger.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "services/interface/UserInterface/Console/ConsoleContentController.h"

namespace VelmoraNet::UserInterface {

void ConsoleContent::LoadDisplayedContent(Foundation::Preferences::DisplayMode displayMode) {
    // A second load while a part exists does nothing, so one part is bound at a time.
    if (root || _controller) return;
    engine::GameObject* part = InstantiateDisplayedPart(&CommunityHubSkin::consoleContentPrefabs, displayMode);
    _controller = part ? part->GetComponent<ConsoleContentController>() : nullptr;
    if (!_controller) {
        Foundation::VelmLogger::Debug(_kModuleName, std::string_view("Incomplete ConsoleContentContent Prefab"));
        DisposeDisplayedContent();
        return;
    }
    Foundation::CoreApplication* app = Foundation::CoreApplication::Instance();
    Foundation::CoreApplicationDelegate* appDelegate = app ? app->coreApplicationDelegate() : nullptr;
    // Passing the delegate as owner lets the controller skip unbinding once the delegate is gone.
    _controller->SetConsole(appDelegate ? appDelegate->console() : nullptr, appDelegate);
    if (const CommunityHubSkin* skin = CommunityHubLauncher::RootSkin())
        SetTabIcons(skin->consoleContentIcons);
}

void ConsoleContent::DisposeDisplayedContent() {
    if (_controller) _controller->SetConsole(nullptr);
    DestroyDisplayedPart();
    _controller = nullptr;
}

}  // namespace VelmoraNet::UserInterface
