/*
 * Reads the accounts file, a JSON document of clients, cloud defaults and accounts, into typed
 * structures, and refuses it at the first fault. LoadAccounts parses the file, ReadAccounts checks
 * the top level and the uniqueness of accounts, and ReadAccount checks each account. They share a
 * small reader that carries the place in the document along, so a fault's message says where it
 * is. The cloud defaults must be read before the accounts, which start from them. The date and
 * e-mail helpers are used by this reading and can be called by others.
 */
#include "tools/vor-account-standin/Accounts.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>
#include <stdexcept>

namespace vor::standin {

using nlohmann::json;

namespace {

/// Reads the members of one object, each checked for its kind; every fault names where it is.
class Reader {
public:
    // Only a reference to the JSON is kept, so the document must outlive the reader. Checking for
    // an object here lets the other methods look up members without asking again.
    Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) Fail("must be an object");
    }

    [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(where_ + ": " + what); }
    // Gives messages such as: accounts[0]: "login" is missing, with the reader's own place in
    // front.
    [[noreturn]] void Fail(const char* member, const std::string& what) const {
        throw std::runtime_error(where_ + ": \"" + member + "\" " + what);
    }

    // Null means the member is absent. A member that is present with the JSON value null gives a
    // pointer to that null, and the callers decide what it means. The pointer leads into the
    // document and owns nothing.
    const json* Find(const char* member) const {
        auto it = object_.find(member);
        return it == object_.end() ? nullptr : &*it;
    }
    // `required` only asks that the member be there; an empty text passes. A JSON null is refused
    // even for an optional member, because it is not a text.
    std::string Text(const char* member, bool required) const {
        const json* value = Find(member);
        if (value == nullptr) {
            if (required) Fail(member, "is missing");
            return {};
        }
        if (!value->is_string()) Fail(member, "must be a text");
        return value->get<std::string>();
    }
    // Has three outcomes: true, false, or nothing. Unlike Text, it takes a JSON null as absent.
    std::optional<bool> Flag(const char* member) const {
        const json* value = Find(member);
        if (value == nullptr || value->is_null()) return std::nullopt;
        if (!value->is_boolean()) Fail(member, "must be true, false or absent");
        return value->get<bool>();
    }
    // An absent member gives an empty list, while one item of the wrong kind refuses the whole
    // array.
    std::vector<std::string> Texts(const char* member) const {
        std::vector<std::string> out;
        if (const json* value = Find(member)) {
            if (!value->is_array()) Fail(member, "must be an array of texts");
            for (const json& item : *value) {
                if (!item.is_string()) Fail(member, "must be an array of texts");
                out.push_back(item.get<std::string>());
            }
        }
        return out;
    }
    const std::string& where() const { return where_; }
    const json& object() const { return object_; }

private:
    const json& object_;
    std::string where_;
};

// This set does two jobs: with kAccountMembers it lists the names an account may use, and
// ReadAccount loops over it to fill the profile. A name added here is therefore accepted and
// copied, whereas one added to kAccountMembers also needs code that reads it.
const std::set<std::string> kProfileMembers = {"country",  "language", "time_zone", "zipcode",
                                               "birthday", "gender",   "coppa",     "newsletter"};
const std::set<std::string> kAccountMembers = {
    "login",     "email",  "password",  "name",       "user_id",     "features", "email_valid",   "validated",
    "join_date", "avatar", "game_data", "boardgames", "onlinegames", "partners", "subscriptions", "cloud"};

// `place` is a copy holding the defaults, and only members that are present replace its fields. An
// account whose cloud object names just "bucket" keeps the pool region and bucket region of the
// file.
CloudPlace ReadCloud(const Reader& parent, CloudPlace place) {
    const json* value = parent.Find("cloud");
    if (value == nullptr) return place;
    Reader cloud(*value, parent.where() + ".cloud");
    // Pairs each member name with the address of the field it fills, so one line serves all three.
    for (auto [member, field] :
         {std::pair{"pool_region", &place.poolRegion}, std::pair{"bucket", &place.bucket},
          std::pair{"bucket_region", &place.bucketRegion}})
        if (cloud.Find(member) != nullptr) *field = cloud.Text(member, true);
    return place;
}

Account ReadAccount(const Reader& in, const CloudPlace& cloudDefaults) {
    // Unknown names are refused before anything is read, so a misspelt optional member is reported
    // instead of silently ignored.
    for (const auto& [member, value] : in.object().items())
        if (!kAccountMembers.contains(member) && !kProfileMembers.contains(member))
            in.Fail(member.c_str(), "is not a member of an account");
    Account a;
    const json* id = in.Find("user_id");
    // The range is checked in 64 bits before the value is narrowed to int: 2147483648 is refused
    // here rather than wrapped. The order of the tests matters as well, since get() may only run
    // once the value is known to be an integer.
    if (id == nullptr || !id->is_number_integer() || id->get<std::int64_t>() <= 0 ||
        id->get<std::int64_t>() > 2147483647)
        in.Fail("user_id", "must be a whole number from 1 to 2147483647");
    a.userId = id->get<int>();
    a.login = in.Text("login", true);
    a.email = in.Text("email", true);
    if (!LooksLikeEmail(a.email)) in.Fail("email", "is not an e-mail address");
    a.password = in.Text("password", true);
    a.name = in.Text("name", false);
    a.features = in.Texts("features");
    // Kept optional, so "not stated" stays distinct from false; `validated` below treats both as
    // false.
    a.emailValid = in.Flag("email_valid");
    a.validated = in.Flag("validated").value_or(false);
    // An empty text counts as no date and leaves `joinDate` at its initial value.
    if (const std::string date = in.Text("join_date", false); !date.empty()) {
        auto parsed = ParseDate(date);
        if (!parsed) in.Fail("join_date", "must read \"yyyy-MM-dd HH:mm:ss\"");
        a.joinDate = *parsed;
    }
    // One member fills one of two fields by its kind: a boolean goes to `servedAvatar`, a text to
    // `avatar`. Without the member both keep their initial values.
    if (const json* avatar = in.Find("avatar")) {
        if (avatar->is_boolean())
            a.servedAvatar = avatar->get<bool>();
        else if (avatar->is_string())
            a.avatar = avatar->get<std::string>();
        else
            in.Fail("avatar", "must be true (a picture served here), false or an address");
    }
    for (const std::string& member : kProfileMembers)
        if (const json* value = in.Find(member.c_str())) {
            // These two profile members are booleans and the other six are texts. The checked
            // value is stored as JSON, so it keeps its kind.
            const bool flag = member == "coppa" || member == "newsletter";
            if (flag ? !value->is_boolean() : !value->is_string())
                in.Fail(member.c_str(), flag ? "must be true or false" : "must be a text");
            a.profile[member] = *value;
        }
    // Both lists are taken over as JSON arrays, with only the outer kind checked here.
    for (auto [member, field] :
         {std::pair{"boardgames", &a.boardgames}, std::pair{"onlinegames", &a.onlinegames}})
        if (const json* value = in.Find(member)) {
            if (!value->is_array()) in.Fail(member, "must be an array");
            *field = *value;
        }
    if (const json* partners = in.Find("partners")) {
        if (!partners->is_array()) in.Fail("partners", "must be an array");
        for (std::size_t i = 0; i < partners->size(); ++i) {
            // Each partner gets a reader of its own, so a fault in the second one of an account is
            // placed at ".partners[1]".
            Reader p((*partners)[i], in.where() + ".partners[" + std::to_string(i) + "]");
            const json* partner = p.Find("partner");
            if (partner == nullptr || !partner->is_number_integer())
                p.Fail("partner", "must be a whole number");
            a.partners.push_back({partner->get<int>(), p.Text("partner_user", true), 0});
        }
    }
    if (const json* subscriptions = in.Find("subscriptions")) {
        if (!subscriptions->is_array()) in.Fail("subscriptions", "must be an array of ids");
        for (const json& s : *subscriptions) {
            if (!s.is_number_integer()) in.Fail("subscriptions", "must be an array of ids");
            a.subscriptions.push_back(s.get<int>());
        }
    }
    if (const json* games = in.Find("game_data")) {
        if (!games->is_object()) in.Fail("game_data", "must map game ids to objects of texts");
        for (const auto& [game, table] : games->items()) {
            if (!table.is_object()) in.Fail("game_data", "must map game ids to objects of texts");
            for (const auto& [key, value] : table.items()) {
                if (!value.is_string()) in.Fail("game_data", "must map game ids to objects of texts");
                // The table of a game is made when its first key is stored, so a game with an
                // empty object leaves no entry.
                a.gameData[game][key] = value.get<std::string>();
            }
        }
    }
    a.cloud = ReadCloud(in, cloudDefaults);
    return a;
}

}  // namespace

// `where` starts each message; LoadAccounts passes the file's path. The "//" member is allowed but
// not read.
AccountsFile ReadAccounts(const json& doc, const std::string& where) {
    Reader top(doc, where);
    for (const auto& [member, value] : doc.items())
        if (member != "clients" && member != "cloud" && member != "accounts" && member != "//")
            top.Fail(member.c_str(), "is not a member of an accounts file (\"//\" may hold a comment)");
    AccountsFile out;
    const json* clients = top.Find("clients");
    if (clients == nullptr || !clients->is_array() || clients->empty())
        top.Fail("clients", "must be an array of at least one {\"id\", \"secret\"}");
    for (std::size_t i = 0; i < clients->size(); ++i) {
        Reader c((*clients)[i], where + ": clients[" + std::to_string(i) + "]");
        ClientCredentials client{c.Text("id", true), c.Text("secret", true)};
        // Text accepts empty values, so emptiness has to be ruled out separately here.
        if (client.id.empty() || client.secret.empty()) c.Fail("id and secret must not be empty");
        out.clients.push_back(std::move(client));
    }
    out.cloud = ReadCloud(top, CloudPlace{});
    // Refers to the cloud place inside `out`; adding accounts to `out.accounts` does not move it.
    const CloudPlace& cloudDefaults = out.cloud;
    const json* accounts = top.Find("accounts");
    if (accounts == nullptr || !accounts->is_array()) top.Fail("accounts", "must be an array");
    // The sets live across the loop, so each account is compared with all earlier ones. insert()
    // reports false for a value already present, and the message then names the later of the two
    // accounts.
    std::set<int> ids;
    std::set<std::string> logins, emails;
    for (std::size_t i = 0; i < accounts->size(); ++i) {
        Reader in((*accounts)[i], where + ": accounts[" + std::to_string(i) + "]");
        Account a = ReadAccount(in, cloudDefaults);
        if (!ids.insert(a.userId).second) in.Fail("user_id", "is used twice");
        if (!logins.insert(a.login).second) in.Fail("login", "is used twice");
        if (!emails.insert(a.email).second) in.Fail("email", "is used twice");
        out.accounts.push_back(std::move(a));
    }
    return out;
}

AccountsFile LoadAccounts(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions turned off, bad JSON yields a discarded value, which is tested next. The
    // message can then name the file.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error(file.string() + ": is not JSON");
    return ReadAccounts(doc, file.string());
}

// Takes exactly "yyyy-MM-dd HH:mm:ss" as UTC and gives Unix seconds, or nothing when the text is
// not such a date.
std::optional<std::int64_t> ParseDate(const std::string& text) {
    std::tm tm{};
    char end = 0;
    // The final %c is there to catch leftovers. "2024-1-05 10:20:30x" also has 19 characters, but
    // its x makes a seventh conversion, so the count is not 6 and the text is refused.
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon,
                                         &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &end) != 6)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm corrects its argument in place, so the fields as written must be saved first.
    // "2023-02-31 00:00:00" comes back as 3 March: day 3 differs from the 31 asked for, and the
    // date is refused. An hour of 24 or a second of 60 fails the same way.
    const std::tm asked = tm;
    const std::time_t t = ::timegm(&tm);
    // timegm folds 31 February into March; such a date was not one.
    if (tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon || tm.tm_hour != asked.tm_hour ||
        tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
        return std::nullopt;
    return static_cast<std::int64_t>(t);
}

// The counterpart of ParseDate, also in UTC, so the machine's time zone has no effect: 0 gives
// "1970-01-01 00:00:00".
std::string FormatDate(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

bool LooksLikeEmail(const std::string& text) {
    const auto at = text.find('@');
    return at != std::string::npos && at > 0 && text.find('@', at + 1) == std::string::npos &&
           text.find('.', at + 2) != std::string::npos && text.back() != '.' &&
           text.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace vor::standin
