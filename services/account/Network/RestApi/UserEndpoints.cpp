/*
 * Sets up the requests on a user account: reading and updating details, signing up, resetting the
 * password and changing the e-mail or newsletter choice. Constructors check their arguments, throw
 * std::invalid_argument on a bad one, and fill in URL, method and parameters. Update bodies hold
 * only values that are present, so an absent field means nothing is said about it. Where a reply
 * carries data, ProcessResponse parses it and passes the callback a value or an error.
 */
#include "services/account/Network/RestApi/UserEndpoints.h"

#include <stdexcept>

#include "services/foundation/Foundation/Localization/LocalizationManager.h"

namespace VelmoraNet::Network::RestApi {
namespace {

constexpr const char* kEmailMissing = "\"email\" parameter cannot be null";

std::string DetailsQuery(Extras extras) {
    // No extras gives no query at all, so the plain URL is used.
    if (extras == Extras::None) return "";
    std::string names;
    if (Has(extras, Extras::Partners)) names += "partners,";
    if (Has(extras, Extras::Boardgames)) names += "boardgames,";
    if (Has(extras, Extras::Onlinegames)) names += "onlinegames,";
    if (Has(extras, Extras::Features)) names += "features,";
    // Every name is added with a comma, so the last one is cut: Partners with Features gives
    // "partners,features," and then "?extras=partners,features". The test is needed because
    // pop_back on an empty string is undefined, and a flag not listed above leaves names empty.
    if (!names.empty()) names.pop_back();
    return "?extras=" + names;
}

// Returns its argument so that it can be used inside an initializer list, where the check runs
// before the base constructor. Only an unset e-mail throws; an empty text passes.
const std::optional<std::string>& RequireEmail(const std::optional<std::string>& email) {
    if (!email) throw std::invalid_argument(kEmailMissing);
    return email;
}

}  // namespace

UserUserGetUserDetailsEndpoint::UserUserGetUserDetailsEndpoint(Extras extras, OAuthGate* gate)
    : EndpointT<User>(true, gate) {
    DebugModuleName += ".User?User.GetUserDetails";
    // "me" in the path addresses the signed-in user, so no id is needed; the other constructor
    // puts the id there, such as "/main/v1/user/42".
    _URL = "/main/v1/user/me" + DetailsQuery(extras);
}

UserUserGetUserDetailsEndpoint::UserUserGetUserDetailsEndpoint(std::int32_t userId, Extras extras,
                                                               OAuthGate* gate)
    : EndpointT<User>(false, gate) {
    DebugModuleName += ".User?User.GetUserDetails";
    _URL = "/main/v1/user/" + std::to_string(userId) + DetailsQuery(extras);
}

void UserUserGetUserDetailsEndpoint::ProcessResponse(const Completion& onCompletion) {
    const auto body = _JsonObjectBody();
    // Handles a reply without a JSON object first, since everything after it reads the body.
    if (!body) {
        if (onCompletion) onCompletion(std::nullopt, _RequestFailure());
        return;
    }
    const User::Builder builder(UserUserGetUserDetailsDataJson::FromJson(*body));
    auto built = builder.Build(false);
    // A readable reply can still fail here, when the builder refuses its values. The caller then
    // gets a UserError with the single problems instead of a partly filled User.
    if (built.HasError()) {
        if (onCompletion) onCompletion(std::nullopt, std::make_shared<UserError>(*built.Error()));
        return;
    }
    if (onCompletion) onCompletion(*built.Value(), nullptr);
}

// Reads the user during construction and keeps no pointer to it, so the caller may release it
// afterwards.
UserUserUpdateDetailsEndpoint::UserUserUpdateDetailsEndpoint(const User* userDetails, OAuthGate* gate)
    : Endpoint(true, gate) {
    if (!userDetails) throw std::invalid_argument("'userDetails' parameter cannot be null.");
    DebugModuleName += ".User.User.UpdateDetails";
    _URL = "/main/v1/user/me";
    _HttpMethod = "PUT";
    // Starts as an object because a default-made JSON value is null; a user with no fields set
    // then gives {}.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    const User& u = *userDetails;
    // Each test asks whether the field is set, not what it holds, so an empty text or a false flag
    // is sent. The e-mail and password are not part of this body; the e-mail has its own request
    // below.
    if (u.LoginName()) p["login_name"] = *u.LoginName();
    if (u.Name()) p["name"] = *u.Name();
    if (u.Gender()) p["gender"] = UserGenderName(*u.Gender());
    // Uses the date format, not the date-and-time one.
    if (u.Birthday()) p["birthday"] = FormatDate(*u.Birthday());
    if (u.Zipcode()) p["zipcode"] = *u.Zipcode();
    if (u.Country()) p["country"] = *u.Country();
    if (u.GetLanguage()) p["language"] = Foundation::LocalizationManager::GetLanguageCode(*u.GetLanguage());
    if (u.TimeZone()) p["time_zone"] = *u.TimeZone();
    if (u.Avatar()) p["avatar"] = *u.Avatar();
    if (u.Coppa()) p["coppa"] = *u.Coppa();
    if (u.Newsletter()) p["newsletter"] = *u.Newsletter();
    _Parameters = std::move(p);
}

UserUserSignUpEndpoint::UserUserSignUpEndpoint(const std::string& loginName, const std::string& password,
                                               const std::string& email, bool subscribeNewsletter,
                                               OAuthGate* gate)
    : EndpointT<UserUserSignUpDataJson>(false, gate) {
    // The e-mail is checked first, so when both are empty the error names the e-mail.
    if (email.empty()) throw std::invalid_argument("'email' must not be null or empty");
    if (password.empty()) throw std::invalid_argument("'password' must not be null or empty");
    DebugModuleName += ".User.User.SignUp";
    _URL = "/main/v2/user";
    _HttpMethod = "POST";
    nlohmann::ordered_json p{{"password", password}, {"email", email}, {"newsletter", subscribeNewsletter}};
    // The login is the one optional part: when empty, the key is left out and not sent as an empty
    // text.
    if (!loginName.empty()) p["login_name"] = loginName;
    _Parameters = std::move(p);
}

void UserUserSignUpEndpoint::ProcessResponse(const Completion& onCompletion) {
    const auto body = _JsonObjectBody();
    if (!body) {
        if (onCompletion) onCompletion(std::nullopt, _RequestFailure());
        return;
    }
    if (onCompletion) onCompletion(UserUserSignUpDataJson::FromJson(*body), nullptr);
}

// Resets the signed-in user's password; the overload below names another account by id. Both send
// DELETE with an empty object.
UserPasswordResetPasswordEndpoint::UserPasswordResetPasswordEndpoint(OAuthGate* gate) : Endpoint(true, gate) {
    DebugModuleName += ".User.ResetPassword";
    _URL = "/main/v1/user/me/password";
    _HttpMethod = "DELETE";
    _Parameters = nlohmann::ordered_json::object();
}

UserPasswordResetPasswordEndpoint::UserPasswordResetPasswordEndpoint(std::int32_t userId, OAuthGate* gate)
    : Endpoint(false, gate) {
    DebugModuleName += ".User.Password.ResetPassword";
    _URL = "/main/v1/user/" + std::to_string(userId) + "/password";
    _HttpMethod = "DELETE";
    _Parameters = nlohmann::ordered_json::object();
}

EmailAndNewsletterEndpoint::EmailAndNewsletterEndpoint(std::optional<std::string> email,
                                                       std::optional<bool> receiveNewsletter, OAuthGate* gate)
    : Endpoint(true, gate) {
    DebugModuleName += ".User.Mail";
    _URL = "/main/v1/user/me/email";
    _HttpMethod = "PUT";
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // Unset values are left out of the body. The newsletter test checks for presence, so false is
    // still sent and isn't mistaken for "no change".
    if (email) p["email"] = *email;
    if (receiveNewsletter) p["newsletter"] = *receiveNewsletter;
    _Parameters = std::move(p);
}

UserEmailNewsletterUpdateEmailEndpoint::UserEmailNewsletterUpdateEmailEndpoint(
    std::optional<std::string> email, OAuthGate* gate)
    : EmailAndNewsletterEndpoint(RequireEmail(email), std::nullopt, gate) {}

UserEmailNewsletterUpdateSubscriptionEndpoint::UserEmailNewsletterUpdateSubscriptionEndpoint(
    bool receiveNewsletter, OAuthGate* gate)
    : EmailAndNewsletterEndpoint(std::nullopt, receiveNewsletter, gate) {}

UserEmailNewsletterUpdateEndpoint::UserEmailNewsletterUpdateEndpoint(std::optional<std::string> email,
                                                                     bool receiveNewsletter, OAuthGate* gate)
    : EmailAndNewsletterEndpoint(RequireEmail(email), receiveNewsletter, gate) {}

}  // namespace VelmoraNet::Network::RestApi
