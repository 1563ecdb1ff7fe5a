// The profile hand-over on the account-service stand-in's web site: the code asked with the
// client's credentials only, the browser sent to the token page with the code and the token in
// the fragment, the profile page on every failure, nothing for a site that is not https, and
// neither the token nor the opened address in the log.

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/net/WebForm.h"
#include "services/interface/UserInterface/Account/UserAccountContentController.h"
#include "tests/services/account/AccountFixture.h"
#include "tests/services/foundation/TestSupport.h"

namespace account_test {
namespace {

using VelmoraNet::UserInterface::UserAccountContentController;

class ProfileHandOver : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        UserAccountContentController::SetAccountSite({.address = standIn.base(), .caFile = standIn.caFile()});
        engine::Application::InstallDesktop({.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        }});
    }
    void TearDown() override {
        engine::Application::InstallDesktop({});
        UserAccountContentController::SetAccountSite({});
    }
    /// Opens the profile and waits for the browser (or a second of frames).
    void Open() {
        const std::size_t before = opened.size();
        UserAccountContentController::OpenMyVelmoraProfileInExternalBrowser();
        StepUntil([&] { return opened.size() > before; });
    }
    std::vector<std::string> opened;
};

TEST_F(ProfileHandOver, TheBrowserGetsTheCodeAndTheTokenInTheFragment) {
    ASSERT_EQ(SignIn(kWanderer).Code(), "");
    Open();
    ASSERT_EQ(opened.size(), 1u);
    const std::string prefix = standIn.base() + "/main/v2/oauth/cl2is/token#code=";
    ASSERT_TRUE(opened[0].starts_with(prefix)) << "the token page";
    const std::string token = *gate().AccessToken();
    EXPECT_TRUE(opened[0].ends_with("&access_token=" + engine::net::FormEscape(token)));
    EXPECT_GT(opened[0].find("&access_token="), prefix.size()) << "a code before the token";

    const auto asked = RecordOf("POST", UserAccountContentController::kCodePath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["form"], json({"client_id", "client_secret"}));
    EXPECT_TRUE(asked[0]["auth"].is_null()) << "the player's token is never sent";
    for (const auto& e : services.log().entries()) {
        EXPECT_EQ(e.message.find(token), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("cl2is/token"), std::string::npos) << e.message;
    }
}

TEST_F(ProfileHandOver, EveryFailureOpensTheProfilePage) {
    ASSERT_EQ(SignIn(kWanderer).Code(), "");
    const std::string route = UserAccountContentController::kCodePath;
    const json faults[] = {
        {{"route", route}, {"kind", "status"}, {"status", 500}},
        {{"route", route}, {"kind", "not_json"}},
        {{"route", route}, {"kind", "body"}, {"body", R"({"code": ""})"}},
        {{"route", route}, {"kind", "close"}},
    };
    for (const json& fault : faults) {
        SCOPED_TRACE(fault.dump());
        ASSERT_EQ(Control("POST", "/faults", fault), 204);
        Open();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), standIn.base() + "/profile");
        Control("DELETE", "/faults");
    }
    EXPECT_EQ(opened.size(), std::size(faults));
}

TEST_F(ProfileHandOver, ASiteThatIsNotHttpsOpensNothing) {
    ASSERT_EQ(SignIn(kWanderer).Code(), "");
    UserAccountContentController::SetAccountSite({.address = "http://127.0.0.1:9"});
    UserAccountContentController::OpenMyVelmoraProfileInExternalBrowser();
    services.StepRealtime(30);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(RecordOf("POST", UserAccountContentController::kCodePath).empty());
    EXPECT_TRUE(velm_test::HasBody(services.log(), engine::LogType::Error,
                                   "[Error][UserAccountContentController] The account web site's address is not https://: no page is opened"));
}

}  // namespace
}  // namespace account_test
