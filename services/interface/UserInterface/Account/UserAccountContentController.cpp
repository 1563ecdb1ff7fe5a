#include "services/interface/UserInterface/Account/UserAccountContentController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "services/account/Network/AccountNetwork.h"
#include "services/account/Network/OAuthGate.h"
#include "services/foundation/Foundation/CoreApplication.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::UserInterface {
namespace {

using Foundation::CoreApplication;
using Foundation::VelmLogger;

UserAccountContentController::Site& CurrentSite() {
    static UserAccountContentController::Site site;
    return site;
}

Network::OAuthGate* RootGate() {
    if (!CoreApplication::HasInstance()) return nullptr;
    return dynamic_cast<Network::OAuthGate*>(CoreApplication::Instance()->tokenGate());
}

/// The reply's `code` (RedirectResponseJson); empty when the reply is not one. Outside input.
std::string CodeOf(std::string_view body) {
    const auto reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) return {};
    const auto code = reply.find("code");
    return code != reply.end() && code->is_string() ? code->get<std::string>() : std::string();
}

}  // namespace

void UserAccountContentController::SetAccountSite(Site site) { CurrentSite() = std::move(site); }

const UserAccountContentController::Site& UserAccountContentController::AccountSite() { return CurrentSite(); }

std::optional<std::string> UserAccountContentController::SecureAccountSiteAddress(std::string_view module) {
    if (CurrentSite().address.starts_with("https://")) return CurrentSite().address;
    VelmLogger::Error(module, std::string_view("The account web site's address is not https://: no page is opened"));
    return std::nullopt;
}

void UserAccountContentController::OpenMyVelmoraProfileInExternalBrowser() {
    if (!SecureAccountSiteAddress(_kModuleName)) return;
    CoreApplication::ExecuteCoroutine(CoroutineOpenProfile(), true);
}

engine::Routine UserAccountContentController::CoroutineOpenProfile() {
    const Site site = CurrentSite();
    Network::OAuthGate* gate = RootGate();
    if (!gate) co_return;
    // The form carries only the client's credentials; the player's token never leaves in a request.
    engine::net::WebForm form;
    form.AddField("client_id", Network::RestAPIClientId(gate->networkParameters()));
    form.AddField("client_secret", Network::RestAPIClientSecret(gate->networkParameters()));
    engine::net::WebRequestDef def{.url = site.address + kCodePath, .method = engine::net::Method::Post};
    def.SetForm(form);
    def.caFile = site.caFile;
    def.redirectLimit = 0;
    auto request = engine::net::WebRequest::Send(std::move(def));
    co_await request;

    const long status = request->responseCode();
    const bool replied = request->result() == engine::net::RequestResult::Success && status >= 200 && status <= 299;
    const std::string code = replied ? CodeOf(request->text()) : std::string();
    gate = RootGate();
    const auto token = gate ? gate->AccessToken() : std::nullopt;
    if (code.empty() || !token || token->empty()) {
        VelmLogger::Warning(_kModuleName, std::string_view("No profile hand-over code: the profile page opens instead"),
                            Foundation::ExtraInfo{{"status", status}});
        engine::Application::OpenURL(site.address + kProfilePath);
        co_return;
    }
    // Never logged: the address holds the player's token.
    engine::Application::OpenURL(site.address + kTokenPagePath + engine::net::FormEscape(code) +
                                 "&access_token=" + engine::net::FormEscape(*token));
}

}  // namespace VelmoraNet::UserInterface
