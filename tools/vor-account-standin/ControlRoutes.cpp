// The control port (plain HTTP on 127.0.0.1): faults on demand, the token lifetime, revoked
// refresh tokens, the served certificate and an account's validation flags.

#include "tools/vor-account-standin/Service.h"

namespace vor::standin {

namespace {

/// Runs `change` on the request's JSON body: 204 when it holds, 400 with its message otherwise.
template <typename F>
httplib::Server::Handler Changing(F change) {
    return [change](const httplib::Request& req, httplib::Response& res) {
        // Text that does not parse gives a discarded value instead of an exception. It is not an
        // object, so it gets the same 400 as a JSON array or number.
        const json body = json::parse(req.body, nullptr, false);
        try {
            if (!body.is_object()) throw std::runtime_error("the body must be a JSON object");
            // `change` returns false when what the request names was not found, which answers 404;
            // a malformed request has to throw instead.
            res.status = change(req, body) ? 204 : 404;
        } catch (const std::exception& e) {
            res.status = 400;
            res.set_content(std::string(e.what()) + "\n", "text/plain");
        }
    };
}

}  // namespace

// The handlers keep a reference to `s`, so the service must outlive the control server. Those that
// touch accounts or refresh tokens hold s.mutex, which Dispatch holds while a route's handler
// runs.
void AddControlRoutes(httplib::Server& control, Service& s) {
    control.Post("/faults", Changing([&s](const httplib::Request&, const json& body) {
                     // ReadFault throws before Add is reached, so a refused fault leaves the list
                     // as it was.
                     s.faults.Add(ReadFault(body));
                     return true;
                 }));
    control.Delete("/faults", [&s](const httplib::Request&, httplib::Response& res) {
        s.faults.Clear();
        res.status = 204;
    });
    control.Put("/token-lifetime", Changing([&s](const httplib::Request&, const json& body) {
                    // A missing member becomes null, which fails the integer check below like any
                    // other wrong type. 0 is accepted.
                    const json seconds = body.value("seconds", json());
                    if (!seconds.is_number_integer() || seconds.get<int>() < 0)
                        throw std::runtime_error("\"seconds\" must be a whole number from 0");
                    s.tokenLifetime = seconds.get<int>();
                    return true;
                }));
    control.Post("/revoke", Changing([&s](const httplib::Request&, const json& body) {
                     std::lock_guard lock(s.mutex);
                     // When both members are given the refresh token decides and the login is
                     // ignored.
                     if (body.contains("refresh_token") && body["refresh_token"].is_string())
                         return s.tokens.RevokeRefresh(body["refresh_token"]);
                     if (body.contains("login") && body["login"].is_string()) {
                         Account* user = s.FindLogin(body["login"]);
                         // An unknown login and a user for whom nothing was revoked both answer
                         // 404.
                         return user != nullptr && s.tokens.RevokeRefreshOf(user->userId) > 0;
                     }
                     throw std::runtime_error("name a \"refresh_token\" or a \"login\"");
                 }));
    control.Put("/certificate", Changing([&s](const httplib::Request&, const json& body) {
                    if (!body.contains("matching") || !body["matching"].is_boolean())
                        throw std::runtime_error("\"matching\" must be true or false");
                    s.mismatch = !body["matching"].get<bool>();
                    return true;
                }));
    control.Patch(
        R"(/accounts/([^/]+))", Changing([&s](const httplib::Request& req, const json& body) {
            // All members are checked before any is applied. {"validated": true, "name": "x"} is
            // refused as a whole and leaves the account unchanged, and a bad member gives 400 even
            // when the login is unknown.
            for (const auto& [member, value] : body.items()) {
                if (member == "validated" && value.is_boolean()) continue;
                if (member == "email_valid" && (value.is_boolean() || value.is_null())) continue;
                throw std::runtime_error(
                    "only \"validated\" (true or false) and \"email_valid\" (true, false or null) change");
            }
            std::lock_guard lock(s.mutex);
            Account* user = s.FindLogin(req.matches[1]);
            if (user == nullptr) return false;
            if (body.contains("validated")) user->validated = body["validated"];
            // Null unsets the flag, which is a third state beside true and false; an absent member
            // leaves it alone.
            if (body.contains("email_valid"))
                user->emailValid =
                    body["email_valid"].is_null() ? std::nullopt : std::optional<bool>(body["email_valid"]);
            return true;
        }));
}

}  // namespace vor::standin
