/*
 * Shows and hides debug contents in the hub, and keeps in _shown what it added, so that hiding
 * takes out those contents and leaves the hub's others alone.
 */
#include "services/interface/UserInterface/CommunityHub/CommunityHubDebugContents.h"

#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLayout.h"
#include "services/interface/UserInterface/Console/ConsoleContent.h"

namespace VelmoraNet::UserInterface {

CommunityHubDebugContents::CommunityHubDebugContents(CommunityHubLauncher* launcher) : _launcher(launcher) {}

void CommunityHubDebugContents::ShowDebugContents(bool withConsole,
                                                  const Foundation::CommunityHubContents& applicationContents) {
    if (!_launcher) return;
    // Returns at once when the hub already runs, so this needs no check.
    _launcher->LaunchCommunityHub();
    CommunityHub* hub = _launcher->communityHub();
    if (!hub) return;
    if (withConsole) {
        // Made on first use and kept after hiding, so a later show brings back the same console
        // object.
        if (!_console) _console = std::make_shared<ConsoleContent>();
        hub->AddContent(_console);
        _shown.push_back(_console);
    }
    for (const auto& content : applicationContents) {
        hub->AddContent(content);
        _shown.push_back(content);
    }
}

void CommunityHubDebugContents::HideDebugContents() {
    CommunityHub* hub = _launcher ? _launcher->communityHub() : nullptr;
    if (hub)
        for (const auto& content : _shown) hub->RemoveContent(content);
    // Cleared even without a hub, so that contents of a stopped hub are not removed from the next
    // one.
    _shown.clear();
}

void CommunityHubDebugContents::SelectConsoleTab() {
    CommunityHub* hub = _launcher ? _launcher->communityHub() : nullptr;
    CommunityHubLayout* layout = hub ? hub->communityHubLayout() : nullptr;
    // Does nothing until a show with the console has created it.
    if (layout && _console) layout->SelectTabContent(_console);
}

}  // namespace VelmoraNet::UserInterface
