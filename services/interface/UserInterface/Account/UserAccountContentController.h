#pragma once
// UserAccountContentController: the account panel of the community hub. Only its profile
// hand-over is built here, which the game's login panel uses for its edit-profile button: the
// account web site gives a one-time code for the client, and the browser opens the site's token
// page with the code and the player's access token in the address's fragment, which the site
// reads and no browser sends to a server. Main thread.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace VelmoraNet::UserInterface {

class UserAccountContentController {
public:
    static constexpr const char* _kModuleName = "UserAccountContentController";
    static constexpr const char* kCodePath = "/main/v2/oauth/cl2is/code";
    static constexpr const char* kTokenPagePath = "/main/v2/oauth/cl2is/token#code=";
    static constexpr const char* kProfilePath = "/profile";

    /// The account web site: its address ("https://host[:port]", a build setting) and, for test
    /// servers, the certificates to trust in place of the system's.
    struct Site {
        std::string address;
        std::string caFile;
    };
    static void SetAccountSite(Site site);
    static const Site& AccountSite();
    /// The site's address when it is https://; otherwise an Error is logged and nothing is given,
    /// so that no page of it opens.
    static std::optional<std::string> SecureAccountSiteAddress(std::string_view module);

    /// Starts the hand-over on the services root (so it outlives the calling panel). A site that
    /// is not https:// opens nothing and logs an Error; every failure opens the profile page.
    static void OpenMyVelmoraProfileInExternalBrowser();

private:
    static engine::Routine CoroutineOpenProfile();
};

}  // namespace VelmoraNet::UserInterface
