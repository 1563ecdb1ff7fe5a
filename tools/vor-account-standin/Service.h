#pragma once
// Inside the stand-in: its state, the request being answered, the route table and the reply
// helpers that every family of routes shares.

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/vor-account-standin/Accounts.h"
#include "tools/vor-account-standin/Faults.h"
#include "tools/vor-account-standin/Recorder.h"
#include "tools/vor-account-standin/StandIn.h"
#include "tools/vor-account-standin/Tokens.h"

namespace vor::standin {

using nlohmann::json;
using Fields = std::vector<std::pair<std::string, std::string>>;

/// Which error body a route answers with.
enum class Family {
    Token,     ///< OAuth: "error", "error_description", "status"
    Rest,      ///< API: "error", "status", "error_description", "error_code"
    Identity,  ///< the identity service: "__type", "message"
    Site,      ///< the account site: as OAuth
};

/// What a route asks of the bearer token.
enum class Access {
    Open,     ///< none is checked
    Any,      ///< a valid token, public or private
    Private,  ///< a valid private token; "me" is its user
};

/// The body a route takes.
enum class Body { None, Json, PatchJson, Form, Raw /* checked by the route */ };

struct Service;

/// One request being answered (under the service's lock).
struct Call {
    Service& service;
    const httplib::Request& req;
    httplib::Response& res;
    std::vector<std::string> args;     ///< the pattern's {placeholders}, in order
    std::optional<AccessToken> token;  ///< the checked token (Access Any and Private)
    Account* user = nullptr;           ///< the token's user (Access Private)
    json body;                         ///< a Json or PatchJson body (null when empty)
    Fields form;                       ///< a Form body
    Fields query;                      ///< the query of the request target, decoded
};

using Handler = std::function<void(Call&)>;

struct Route {
    const char* method;
    /// Segments: literals, "{id}" (a decimal user id) or "{name}" (any one segment); a pattern
    /// ending in "*" also matches with its last segment absent.
    const char* pattern;
    Family family;
    Access access;
    Body body;
    Handler handler;
};

void AddTokenRoutes(std::vector<Route>& routes);
void AddUserRoutes(std::vector<Route>& routes);
void AddSearchRoutes(std::vector<Route>& routes);
void AddCloudRoutes(std::vector<Route>& routes);
void AddSiteRoutes(std::vector<Route>& routes);

/// The control port's routes.
void AddControlRoutes(httplib::Server& control, Service& service);

struct Service {
    StandInOptions options;
    std::vector<ClientCredentials> clients;
    std::vector<Account> accounts;  ///< guarded by `mutex`
    CloudPlace cloudDefaults;       ///< of accounts made by a sign-up
    Tokens tokens;                  ///< guarded by `mutex`
    std::mutex mutex;
    std::atomic<int> tokenLifetime;
    Faults faults;
    std::unique_ptr<Recorder> recorder;
    std::vector<Route> routes;

    std::filesystem::path folder;  ///< certificates and the CA file, removed at stop
    std::filesystem::path caFile;
    std::string pin;
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    X509* otherCert = nullptr;  ///< served instead while `mismatch`
    EVP_PKEY* otherKey = nullptr;
    std::atomic<bool> mismatch{false};
    std::map<int, std::string> avatars;  ///< user id (0 the neutral one) -> JPEG bytes

    std::unique_ptr<httplib::SSLServer> server;
    std::unique_ptr<httplib::Server> control;
    std::thread serverThread, controlThread;
    int port = 0, controlPort = 0;

    std::mutex stopMutex;
    std::condition_variable stopped;  ///< wakes hanging and delayed replies
    bool stopping = false;

    explicit Service(StandInOptions opts);
    ~Service();

    std::string Base() const { return "https://127.0.0.1:" + std::to_string(port); }
    bool ClientAccepted(const std::string& id, const std::string& secret) const;
    Account* FindUser(int userId);
    Account* FindLogin(const std::string& login);  ///< any case
    Account* FindEmail(const std::string& email);  ///< any case
    /// The avatar address of a reply: the served picture's, the account's own, or empty.
    std::string AvatarAddress(const Account& a) const;
    /// Waits `seconds` (a negative wait: until stop); gives false once stopping.
    bool Wait(double seconds);

    void Dispatch(const httplib::Request& req, httplib::Response& res);
};

// Reply helpers.
void ErrorReply(Family family, httplib::Response& res, int status, const std::string& error,
                const std::string& description, const std::string& apiCode = "API003");
void JsonReply(httplib::Response& res, int status, const json& body);
/// The service's envelope {"error": false, "status": s, "data": data}.
void Envelope(httplib::Response& res, int status, json data);
void NoContent(httplib::Response& res);

/// "a=1&b=2" as its pairs, still escaped ("a=1", "b=2").
std::vector<std::string> SplitQuery(const std::string& text);
/// "a=1&b=2" decoded ("+" is a space).
Fields ParseQuery(const std::string& text);
const std::string* FindField(const Fields& fields, const std::string& name);
/// Text to lower case (ASCII), for comparing logins and addresses.
std::string Lower(std::string text);

}  // namespace vor::standin
