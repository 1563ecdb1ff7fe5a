/*
 * Takes each request through one path, Dispatch: describe it for the record, find its route, apply
 * a fault if one is set, check the body and the token, run the handler and write the record line.
 * The constructor loads the accounts and gathers the routes that Dispatch tries in order. Accounts
 * and tokens are shared between requests and guarded by `mutex`; waiting uses a lock of its own,
 * so a held request does not stop the others. The reply and query helpers at the end serve the
 * route handlers as well.
 */
#include "tools/vor-account-standin/Service.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>

namespace vor::standin {

namespace {

// The root gives no segments. A trailing slash gives an empty last one, so "/a/" has two segments
// and does not match the pattern "/a".
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    if (path.empty() || path == "/") return out;
    std::size_t start = path[0] == '/' ? 1 : 0;
    while (true) {
        const auto slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// Compares segment by segment and collects the variable ones in `args`. "{id}" takes 1 to 9
// digits, another "{...}" takes any text but an empty one, and a last segment ending in "?}" may
// be absent. The pattern "/a/{id}/{b?}" on "/a/12" gives "12" and "".
bool Matches(const char* pattern, const std::string& path, std::vector<std::string>& args) {
    const auto want = Segments(pattern);
    const auto got = Segments(path);
    const bool optionalLast = !want.empty() && want.back().ends_with("?}");
    if (got.size() != want.size() && !(optionalLast && got.size() + 1 == want.size())) return false;
    args.clear();
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::string& w = want[i];
        if (i == got.size()) {  // the optional last segment is absent
            // An empty argument holds the place, so a handler finds the same number of arguments
            // either way.
            args.emplace_back();
            break;
        }
        const std::string& g = got[i];
        if (w == "{id}") {
            if (g.empty() || g.size() > 9 || g.find_first_not_of("0123456789") != std::string::npos)
                return false;
            args.push_back(g);
        } else if (w.front() == '{') {
            if (g.empty()) return false;
            args.push_back(g);
        } else if (w != g) {
            return false;
        }
    }
    return true;
}

/// The text after "bearer " (any case), or nullopt.
std::optional<std::string> BearerToken(const httplib::Request& req) {
    if (!req.has_header("Authorization")) return std::nullopt;
    const std::string value = req.get_header_value("Authorization");
    if (value.size() < 7 || Lower(value.substr(0, 7)) != "bearer ") return std::nullopt;
    return value.substr(7);
}

std::string MediaType(const httplib::Request& req) {
    std::string type = req.get_header_value("Content-Type");
    // Parameters are cut off: "application/json; charset=utf-8" becomes "application/json".
    // Without a ";" the whole text stays.
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    return Lower(type);
}

// httplib adds these entries to a request's headers itself; the client did not send them, so they
// stay out of the record.
const std::set<std::string> kPseudoHeaders = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

// Shuts the socket down without closing it, since the descriptor still belongs to the server. The
// client then sees the connection end with no reply. A request without TLS is left alone.
void DropConnection(const httplib::Request& req) {
    if (req.ssl != nullptr) ::shutdown(SSL_get_fd(req.ssl), SHUT_RDWR);
}

}  // namespace

// The token lifetime is read from `options`, since `opts` has been moved from by then; `options`
// must therefore be declared before it in the class.
Service::Service(StandInOptions opts)
    : options(std::move(opts)), tokenLifetime(options.tokenLifetimeSeconds) {
    for (auto [name, value] :
         {std::pair{"port", options.port}, std::pair{"control port", options.controlPort}})
        if (value < 0 || value > 65535)
            throw std::runtime_error(std::string("the ") + name + " must lie from 0 to 65535");
    // Two zeros are let through; only equal fixed ports are refused.
    if (options.port != 0 && options.port == options.controlPort)
        throw std::runtime_error("the port and the control port must differ");
    if (options.tokenLifetimeSeconds < 0) throw std::runtime_error("the token lifetime must not be negative");
    if (options.accountsFile.empty()) throw std::runtime_error("an accounts file is needed");
    AccountsFile file = LoadAccounts(options.accountsFile);
    clients = std::move(file.clients);
    accounts = std::move(file.accounts);
    cloudDefaults = file.cloud;
    // Opening the record empties an existing file, so this comes after the options and accounts
    // have passed their checks.
    recorder = std::make_unique<Recorder>(options.recordFile);
    // Dispatch takes the first route that fits both path and method, so the order of these calls
    // decides between overlapping patterns.
    AddTokenRoutes(routes);
    AddUserRoutes(routes);
    AddSearchRoutes(routes);
    AddCloudRoutes(routes);
    AddSiteRoutes(routes);
}

Service::~Service() {
    X509_free(cert);
    X509_free(otherCert);
    EVP_PKEY_free(key);
    EVP_PKEY_free(otherKey);
}

// Id and secret must match within one client, and exactly.
bool Service::ClientAccepted(const std::string& id, const std::string& secret) const {
    return std::any_of(clients.begin(), clients.end(),
                       [&](const ClientCredentials& c) { return c.id == id && c.secret == secret; });
}

// Gives a pointer into `accounts`, or null. It stays good only as long as the vector does not grow
// or shrink, and the caller should hold `mutex` while using it.
Account* Service::FindUser(int userId) {
    for (Account& a : accounts)
        if (a.userId == userId) return &a;
    return nullptr;
}

Account* Service::FindLogin(const std::string& login) {
    // An account without a login is skipped, so an empty login finds nobody.
    for (Account& a : accounts)
        if (!a.login.empty() && Lower(a.login) == Lower(login)) return &a;
    return nullptr;
}

Account* Service::FindEmail(const std::string& email) {
    for (Account& a : accounts)
        if (Lower(a.email) == Lower(email)) return &a;
    return nullptr;
}

std::string Service::AvatarAddress(const Account& a) const {
    if (a.servedAvatar) return Base() + "/avatars/" + std::to_string(a.userId) + ".jpg";
    return a.avatar;
}

// Sleeps for the given time, or without limit when `seconds` is negative. It returns true when the
// time ran out and false when the service is stopping. The predicate guards against spurious
// wake-ups and against a stop that came before the wait.
bool Service::Wait(double seconds) {
    std::unique_lock lock(stopMutex);
    if (seconds < 0)
        stopped.wait(lock, [this] { return stopping; });
    else
        stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
    return !stopping;
}

void Service::Dispatch(const httplib::Request& req, httplib::Response& res) {
    json line = {{"method", req.method}, {"target", req.target}};
    json headers = json::array();
    // Only the names are kept; the values may hold tokens.
    for (const auto& [name, value] : req.headers)
        if (!kPseudoHeaders.contains(name)) headers.push_back(name);
    line["headers"] = headers;
    line["auth"] = nullptr;
    const auto bearer = BearerToken(req);
    if (bearer) {
        // This lock ends with the block, before any fault is waited out. The token is looked up
        // again further down because it may expire or be revoked in between.
        std::lock_guard lock(mutex);
        auto [check, token] = tokens.CheckAccess(*bearer);
        line["auth"] = {{"kind", "bearer"},
                        {"token", !token               ? "unknown"
                                  : token->IsPrivate() ? "private"
                                                       : "public"},
                        {"expired", check == TokenCheck::Expired}};
    } else if (req.has_header("Authorization")) {
        line["auth"] = {{"kind", "other"}};
    }
    Fields form;
    // Parsed before the route is known, so the field names are recorded even for a request that is
    // then refused or meets a fault.
    if (MediaType(req) == "application/x-www-form-urlencoded") form = ParseQuery(req.body);
    json formNames = json::array();
    for (const auto& [name, value] : form) formNames.push_back(name);
    line["form"] = formNames;

    const Route* route = nullptr;
    bool pathKnown = false;
    std::vector<std::string> args;
    // The search goes on after a path that fits with another method. If no route takes the method,
    // pathKnown turns the 404 into a 405.
    for (const Route& r : routes)
        if (Matches(r.pattern, req.path, args)) {
            pathKnown = true;
            if (req.method == r.method) {
                route = &r;
                break;
            }
        }
    // With no route the path alone picks the form of the error, so a GET on "/" is still answered
    // in the identity service's form.
    const Family family = route != nullptr                          ? route->family
                          : req.path == "/"                         ? Family::Identity
                          : req.path.starts_with("/main/v2/oauth/") ? Family::Token
                                                                    : Family::Rest;
    // httplib sends the reply after Dispatch returns, so the line is written before the client has
    // its answer.
    auto finish = [&] {
        line["status"] = res.status;
        recorder->Write(line);
    };

    // Faults come before the route, body and token checks, so they also meet paths that nothing
    // serves and requests that would be refused. Taking one uses up one of its times.
    if (auto fault = faults.Take(req.method, req.path)) {
        line["fault"] = FaultName(fault->kind);
        switch (fault->kind) {
            case FaultKind::Close:
                // A null status marks a request that got no reply. The line is written first, so
                // it is there when the client sees the connection drop.
                line["status"] = nullptr;
                recorder->Write(line);
                DropConnection(req);
                return;
            case FaultKind::Hang:
                line["status"] = nullptr;
                recorder->Write(line);
                // Returns only when the service stops.
                Wait(-1);
                DropConnection(req);
                return;
            case FaultKind::Delay:
                if (!Wait(fault->seconds)) {
                    DropConnection(req);
                    return;
                }
                // After the delay the request is handled as usual; its line keeps the fault's name
                // beside the real status.
                break;
            case FaultKind::Status:
                ErrorReply(family, res, fault->status, fault->error, "A fault set through the control port",
                           "API999");
                return finish();
            case FaultKind::NotJson:
                res.status = fault->status;
                res.set_content("<html><body>The service is unavailable</body></html>", "text/html");
                return finish();
            case FaultKind::Body:
                res.status = fault->status;
                res.set_content(fault->body, "application/json");
                return finish();
        }
    }

    if (route == nullptr) {
        if (pathKnown)
            ErrorReply(family, res, 405, "method_not_allowed", req.method + " is not served on " + req.path,
                       "API005");
        else
            ErrorReply(family, res, 404, "not_found", "Nothing is served on " + req.path, "API004");
        return finish();
    }

    // Filled by position, so the order here must follow the members of Call.
    Call call{*this, req, res, args, std::nullopt, nullptr, nullptr, {}, {}};
    const auto queryAt = req.target.find('?');
    if (queryAt != std::string::npos) call.query = ParseQuery(req.target.substr(queryAt + 1));
    const std::string type = MediaType(req);
    switch (route->body) {
        case Body::None:
            if (!req.body.empty()) {
                ErrorReply(family, res, 400, "invalid_request",
                           req.method + " " + req.path + " takes no body");
                return finish();
            }
            break;
        case Body::Form:
            if (type != "application/x-www-form-urlencoded") {
                ErrorReply(family, res, 400, "invalid_request", "The parameters must come as a form post");
                return finish();
            }
            // Query and form are kept apart in Call, so a handler looking in call.form would miss
            // a parameter sent in the query.
            if (!call.query.empty()) {
                ErrorReply(family, res, 400, "invalid_request",
                           "Parameters in the query are refused; send them in the form");
                return finish();
            }
            call.form = std::move(form);
            break;
        case Body::Raw:
            // Nothing is checked here; the handler does it, as CredentialsForIdentity does with
            // the content type and the JSON.
            break;
        case Body::Json:
        case Body::PatchJson: {
            const char* want = route->body == Body::Json ? "application/json"
                                                         : "application/prs.kel-online-features-patch+json";
            if (type != want) {
                ErrorReply(family, res, 415, "unsupported_media_type",
                           std::string("The body must be ") + want, "API006");
                return finish();
            }
            // An empty body passes and leaves call.body as it was built, so a handler must cope
            // with having no JSON.
            if (!req.body.empty()) {
                call.body = json::parse(req.body, nullptr, false);
                if (call.body.is_discarded()) {
                    ErrorReply(family, res, 400, "invalid_json", "The body is not JSON");
                    return finish();
                }
            }
            break;
        }
    }

    // Held to the end, so handlers run one at a time and may use accounts and tokens without
    // locking. It is taken after the faults, since a hang or delay under this lock would block
    // every other request.
    std::lock_guard lock(mutex);
    if (route->access != Access::Open) {
        auto [check, token] = bearer ? tokens.CheckAccess(*bearer)
                                     : std::pair{TokenCheck::Unknown, std::optional<AccessToken>{}};
        if (check != TokenCheck::Valid) {
            ErrorReply(family, res, 401, "invalid_token",
                       !bearer                        ? "A bearer token is needed"
                       : check == TokenCheck::Expired ? "The access token has expired"
                                                      : "The access token is not known",
                       "API001");
            return finish();
        }
        call.token = token;
        if (route->access == Access::Private) {
            // A valid private token whose user is not among the accounts also ends in 403.
            // Handlers of Private routes can therefore use call.user without a null check.
            call.user = token->IsPrivate() ? FindUser(token->userId) : nullptr;
            if (call.user == nullptr) {
                ErrorReply(family, res, 403, "insufficient_scope",
                           "This path needs a signed-in user's private token", "API002");
                return finish();
            }
        }
    }
    try {
        route->handler(call);
    } catch (const std::exception& e) {
        // A fault of the stand-in itself still answers in the family's form, and is recorded.
        ErrorReply(family, res, 500, "server_error", e.what(), "API000");
    }
    finish();
}

namespace {

// A path or query echoed in a message may hold bytes that are not UTF-8.
std::string Dump(const json& body) {
    // By default dump throws on bytes that are not UTF-8. Here they become replacement characters,
    // so that an error reply, even one built in Dispatch's catch block, does not throw in turn.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

void JsonReply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(Dump(body), "application/json; charset=utf-8");
}

// Puts the same error into the form each family's clients expect. `apiCode` appears only in the
// Rest form, and the Identity form carries the status only in the HTTP reply.
void ErrorReply(Family family, httplib::Response& res, int status, const std::string& error,
                const std::string& description, const std::string& apiCode) {
    switch (family) {
        case Family::Token:
        case Family::Site:
            return JsonReply(res, status,
                             {{"error", error}, {"error_description", description}, {"status", status}});
        case Family::Rest:
            return JsonReply(res, status,
                             {{"error", error},
                              {"status", status},
                              {"error_description", description},
                              {"error_code", apiCode}});
        case Family::Identity:
            res.status = status;
            res.set_content(Dump({{"__type", error}, {"message", description}}),
                            "application/x-amz-json-1.1");
            return;
    }
}

// "error" is false here but a text in ErrorReply's Rest form, so a client can tell the two apart
// by this member.
void Envelope(httplib::Response& res, int status, json data) {
    JsonReply(res, status, {{"error", false}, {"status", status}, {"data", std::move(data)}});
}

void NoContent(httplib::Response& res) {
    res.status = 204;
}

// Splits at "&" without decoding and drops empty pairs: "a=1&&b=2&" gives "a=1" and "b=2". Search
// relies on the raw text for its links.
std::vector<std::string> SplitQuery(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto amp = text.find('&', start);
        std::string pair = text.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (!pair.empty()) out.push_back(std::move(pair));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

// Splitting comes before decoding, so an encoded "&" or "=" stays inside its value: "a=x%26y"
// gives "x&y". Only the first "=" separates, so "a=b=c" gives "b=c", and a name without one gets
// an empty value. Order and repeated names are kept.
Fields ParseQuery(const std::string& text) {
    Fields out;
    for (const std::string& pair : SplitQuery(text)) {
        const auto eq = pair.find('=');
        out.emplace_back(
            httplib::detail::decode_url(pair.substr(0, eq), true),
            eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
    }
    return out;
}

// The first of several equal names wins. Null means absent, which differs from present but empty.
// The pointer leads into `fields` and must not outlive it.
const std::string* FindField(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}

// Changes only A to Z, whatever the locale, so the bytes of other UTF-8 letters stay as they are
// and such letters still compare by case.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace vor::standin
