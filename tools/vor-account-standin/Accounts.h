#pragma once
// The stand-in's accounts, read from a JSON file (see README.md, "The account-service stand-in"):
// the OAuth clients it accepts, the cloud identity defaults, and one record a user.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vor::standin {

struct ClientCredentials {
    std::string id;
    std::string secret;
};

/// Where a user's cloud identity lives: the pool's region (the part before ":" of the pool id),
/// the bucket and its region.
struct CloudPlace {
    std::string poolRegion = "us-east-1";
    std::string bucket = "vor-saves";
    std::string bucketRegion = "us-east-1";
};

struct PartnerLink {
    int partner = 0;
    std::string user;
    std::int64_t createdAt = 0;  // Unix seconds
};

struct Account {
    int userId = 0;
    std::string login;
    std::string email;
    std::string password;
    std::string name;
    std::vector<std::string> features;
    std::optional<bool> emailValid;  ///< unset: the reply has no "email_valid"
    bool validated = false;
    std::int64_t joinDate = 0;   ///< Unix seconds
    std::int64_t lastVisit = 0;  ///< Unix seconds of the last sign-in; 0 none yet
    std::string avatar;          ///< an address given as is, or empty
    bool servedAvatar = false;   ///< the stand-in draws and serves this user's picture
    /// The other members of the user-details reply, under their wire names: "country",
    /// "language", "time_zone", "zipcode", "birthday", "gender", "coppa", "newsletter".
    nlohmann::json profile = nlohmann::json::object();
    nlohmann::json boardgames = nlohmann::json::array();   ///< wire form, as given
    nlohmann::json onlinegames = nlohmann::json::array();  ///< wire form, as given
    std::vector<PartnerLink> partners;
    std::vector<int> subscriptions;
    std::map<std::string, std::map<std::string, std::string>> gameData;  ///< game id -> key -> value
    CloudPlace cloud;
};

struct AccountsFile {
    std::vector<ClientCredentials> clients;
    CloudPlace cloud;  ///< the defaults of every account
    std::vector<Account> accounts;
};

/// Reads and checks an accounts file. Throws std::runtime_error naming the file, the record and the
/// member at fault.
AccountsFile LoadAccounts(const std::filesystem::path& file);
/// The same from parsed JSON; `where` names the source in messages.
AccountsFile ReadAccounts(const nlohmann::json& doc, const std::string& where);

/// "yyyy-MM-dd HH:mm:ss" in UTC, the form of the service's dates (nullopt when the text is not one).
std::optional<std::int64_t> ParseDate(const std::string& text);
std::string FormatDate(std::int64_t unixSeconds);

/// A plain check of an address: one "@" with text on both sides and a "." after it, no blanks.
bool LooksLikeEmail(const std::string& text);

}  // namespace vor::standin
