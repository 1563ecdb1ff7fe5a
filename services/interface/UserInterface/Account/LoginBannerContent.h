#pragma once
// The login banner as a header content of the community hub; its displayed part comes from the
// hub skin's banner templates. Main thread.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubContent.h"

namespace VelmoraNet::UserInterface {

class LoginBannerContentController;

class LoginBannerContent final : public CommunityHubContent {
public:
    static constexpr const char* _kModuleName = "LoginBannerContent";

    engine::Event<> LoginBannerDidSelectAccount;

    Layout DisplayedLayout() const override { return Layout::Header; }
    void LoadDisplayedContent(Foundation::Preferences::DisplayMode displayMode) override;
    void DisposeDisplayedContent() override;
    std::string ToString() const override { return _kModuleName; }

    LoginBannerContentController* Controller() const { return _controller.get(); }
    bool AllowAutoCollapse() const { return _allowAutoCollapse; }
    void SetAllowAutoCollapse(bool allow);

private:
    engine::Ref<LoginBannerContentController> _controller;
    bool _allowAutoCollapse = true;
};

}  // namespace VelmoraNet::UserInterface
