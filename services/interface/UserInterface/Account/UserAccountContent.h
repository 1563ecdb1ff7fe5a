#pragma once
// The account panel as a tab content of the community hub; its displayed part comes from the hub
// skin's account templates, with the skin's account tab icons. Main thread.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubContent.h"

namespace VelmoraNet::UserInterface {

class UserAccountContentController;

class UserAccountContent final : public CommunityHubContent {
public:
    static constexpr const char* _kModuleName = "UserAccountContent";

    engine::Event<> UserAccountDidClose;
    engine::Event<> UserDidLogOut;
    bool shouldDisplayCloseButton = true;

    Layout DisplayedLayout() const override { return Layout::Tab; }
    void LoadDisplayedContent(Foundation::Preferences::DisplayMode displayMode) override;
    void DisposeDisplayedContent() override;
    std::string ToString() const override { return _kModuleName; }

    UserAccountContentController* Controller() const { return _controller.get(); }

private:
    engine::Ref<UserAccountContentController> _controller;
};

}  // namespace VelmoraNet::UserInterface
