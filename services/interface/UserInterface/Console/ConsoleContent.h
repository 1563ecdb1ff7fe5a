#pragma once
// The debug console as a tab content of the community hub: its displayed part comes from the hub
// skin's console templates and shows the services root delegate's console. Main thread.

#include <string>

#include "engine/core/Ref.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubContent.h"

namespace VelmoraNet::UserInterface {

class ConsoleContentController;

class ConsoleContent final : public CommunityHubContent {
public:
    static constexpr const char* _kModuleName = "ConsoleContent";

    Layout DisplayedLayout() const override { return Layout::Tab; }
    void LoadDisplayedContent(Foundation::Preferences::DisplayMode displayMode) override;
    void DisposeDisplayedContent() override;
    std::string ToString() const override { return _kModuleName; }

    ConsoleContentController* Controller() const { return _controller.get(); }

private:
    engine::Ref<ConsoleContentController> _controller;
};

}  // namespace VelmoraNet::UserInterface
