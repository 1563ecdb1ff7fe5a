#pragma once
// The community hub's side of the debug tools, installed on the services root's delegate by the
// launcher: it launches the hub when needed, adds the console tab and the delegate's own debug
// contents, removes them again, and selects the console's tab. Main thread.

#include <memory>

#include "services/foundation/Foundation/CoreServices.h"

namespace VelmoraNet::UserInterface {

class CommunityHubLauncher;
class ConsoleContent;

class CommunityHubDebugContents final : public Foundation::DebugContentsHost {
public:
    explicit CommunityHubDebugContents(CommunityHubLauncher* launcher);

    void ShowDebugContents(bool withConsole, const Foundation::CommunityHubContents& applicationContents) override;
    void HideDebugContents() override;
    void SelectConsoleTab() override;

    const std::shared_ptr<ConsoleContent>& Console() const { return _console; }

private:
    CommunityHubLauncher* _launcher;  ///< owns this host through the delegate's lifetime
    std::shared_ptr<ConsoleContent> _console;
    Foundation::CommunityHubContents _shown;
};

}  // namespace VelmoraNet::UserInterface
