#pragma once
// The account world with the community hub: the root's object carries a launcher, which launches
// the hub when the root starts (unless a test says otherwise), built-in resources from the source.

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/ui/UITypes.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHub.h"
#include "services/interface/UserInterface/CommunityHub/CommunityHubLauncher.h"
#include "tests/services/account/AccountFixture.h"

namespace account_test {

using VelmoraNet::UserInterface::CommunityHub;
using VelmoraNet::UserInterface::CommunityHubLauncher;

class HubTest : public AccountTest {
protected:
    void SetUp() override {
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::ui::RegisterUITypes();
        CommunityHubLauncher::RegisterWithRoot();
        services.addCompanions = [this](engine::GameObject& go) {
            launcher = go.AddComponent<CommunityHubLauncher>();
            launcher->autoLaunch = autoLaunch;
        };
        AccountTest::SetUp();
    }
    void TearDown() override {
        SetOnline(true);
        engine::assets::Resources::SetRoot(previousRoot);
    }

    CommunityHub& hub() { return *launcher->communityHub(); }
    static void SetOnline(bool online) {
        engine::Application::setInternetReachability(online ? engine::NetworkReachability::ViaLocalAreaNetwork
                                                            : engine::NetworkReachability::NotReachable);
    }
    std::size_t TokenRequests() const { return RecordOf("POST", OAuthGate::kTokenPath).size(); }

    bool autoLaunch = true;
    CommunityHubLauncher* launcher = nullptr;
    std::filesystem::path previousRoot = engine::assets::Resources::Root();
};

}  // namespace account_test
