// The OAuth 2 token endpoint: client-credentials, password and refresh-token grants, form posts
// only, the client id and secret checked on each.

#include <ctime>
#include <map>
#include <set>

#include "tools/vor-account-standin/Service.h"

namespace vor::standin {

namespace {

// Each set is both the allowed and the required fields of its grant, so a new grant needs its
// complete list here.
const std::map<std::string, std::set<std::string>> kGrantFields = {
    {"client_credentials", {"grant_type", "client_id", "client_secret"}},
    {"password", {"grant_type", "client_id", "client_secret", "username", "password"}},
    {"refresh_token", {"grant_type", "client_id", "client_secret", "refresh_token"}},
};

void Fail(Call& call, int status, const char* error, const std::string& description) {
    ErrorReply(Family::Token, call.res, status, error, description);
}

// Checks the form's shape before the client and the client before the user, so a malformed request
// gets 400 even with wrong credentials. Nothing is issued until the checks of its grant have
// passed.
void Grant(Call& call) {
    Service& s = call.service;
    const std::string* grant = FindField(call.form, "grant_type");
    if (grant == nullptr) return Fail(call, 400, "invalid_request", "grant_type is missing");
    auto fields = kGrantFields.find(*grant);
    if (fields == kGrantFields.end())
        return Fail(call, 400, "unsupported_grant_type", "The grant " + *grant + " is not offered");
    // A username sent with client_credentials, for example, is refused and not ignored.
    for (const auto& [name, value] : call.form)
        if (!fields->second.contains(name))
            return Fail(call, 400, "invalid_request", "The field " + name + " does not belong to this grant");
    for (const std::string& name : fields->second)
        if (FindField(call.form, name) == nullptr)
            return Fail(call, 400, "invalid_request", name + " is missing");
    // The loop above has found every field of the grant, so these lookups cannot give null.
    if (!s.ClientAccepted(*FindField(call.form, "client_id"), *FindField(call.form, "client_secret")))
        return Fail(call, 401, "invalid_client", "The client id or the client secret is wrong");

    // Read once, so that the token and expires_in agree even if the setting changes meanwhile.
    const int lifetime = s.tokenLifetime;
    if (*grant == "client_credentials") {
        // User id 0 stands for no user, and the empty refresh token means this grant cannot be
        // renewed.
        JsonReply(call.res, 200,
                  {{"access_token", s.tokens.IssueAccess(0, "public", lifetime)},
                   {"refresh_token", ""},
                   {"expires_in", lifetime},
                   {"scope", "public"}});
        return;
    }
    Account* user = nullptr;
    std::string refresh;
    if (*grant == "password") {
        // The username field may hold a login or an email address; the login is tried first.
        const std::string& login = *FindField(call.form, "username");
        user = s.FindLogin(login);
        if (user == nullptr) user = s.FindEmail(login);
        if (user == nullptr || user->password != *FindField(call.form, "password"))
            return Fail(call, 401, "invalid_grant", "The login or the password is wrong");
        refresh = s.tokens.IssueRefresh(user->userId);
    } else {
        // The same refresh token goes back in the reply, with no new one issued. An unknown token
        // and a token whose user is not found both leave user null and end in the same 401.
        refresh = *FindField(call.form, "refresh_token");
        const auto userId = s.tokens.RefreshUser(refresh);
        if (userId) user = s.FindUser(*userId);
        if (user == nullptr) return Fail(call, 401, "invalid_grant", "The refresh token is not valid");
    }
    // Reached only by successful password and refresh grants, so refused attempts do not count as
    // visits.
    user->lastVisit = static_cast<std::int64_t>(std::time(nullptr));
    JsonReply(call.res, 200,
              {{"access_token", s.tokens.IssueAccess(user->userId, "public private", lifetime)},
               {"refresh_token", refresh},
               {"expires_in", lifetime},
               {"scope", "public private"}});
}

}  // namespace

// Open access, because callers come here to get a token; the form's client id and secret are
// checked instead.
void AddTokenRoutes(std::vector<Route>& routes) {
    routes.push_back({"POST", "/main/v2/oauth/token", Family::Token, Access::Open, Body::Form, Grant});
}

}  // namespace vor::standin
